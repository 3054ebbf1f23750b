#include "ExifReport.h"

#include <map>
#include <memory>
#include <system_error>

#include "AnalysisState.h"
#include "Exceptions.h"
#include "ExtendedLoad.h"
#include "InOrderRun.h"
#include "JsonReport.h"
#include "LoadFile.h"
#include "ReadAhead.h"
#include "ReportText.h"
#include "ShiftJis.h"

using core::AnalysisState;
using core::AnalyzeLoadBuffer;
using core::AppendJsonObject;
using core::CheckChosenName;
using core::ExtendedRefusalMessage;
using core::ExtendedResult;
using core::ExtendedStructure;
using core::JsonFile;
using core::JsonStatus;
using core::kMaxLoadBytes;
using core::LoadAndAnalyze;
using core::LoadAndAnalyzeExtendedFile;
using core::LoadOutcome;
using core::RefusalMessage;
using platform::AppendSjisAsUtf8;
using platform::Exception;
using platform::SjisToUtf8;
using platform::TDiscardedStrings;
using platform::TStrings;

namespace cli {

namespace {

constexpr int kAllAnalysed = 0;
constexpr int kSomeFailed = 1;
constexpr int kUsageError = 2;

struct FileReport {
  bool Printable = false;  // Report holds lines to print, possibly cut short by an error
  bool Complete = false;   // the analysis ran to its end
  LoadOutcome Outcome = LoadOutcome::Analysed;
  std::string Error;    // Shift-JIS: the message of the error that stopped the analysis
  std::string Problem;  // Shift-JIS: what is wrong with a malformed container (extended)
};

// The UTF-8 text of a refusal, converted once for each kind of refusal and of analysis (on
// each thread that reports files).
const std::string& RefusalText(LoadOutcome Outcome, bool Extended) {
  thread_local std::map<std::pair<LoadOutcome, bool>, std::string> texts;
  const auto key = std::make_pair(Outcome, Extended);
  auto found = texts.find(key);
  if (found == texts.end()) {
    const std::string message =
        Extended ? ExtendedRefusalMessage(Outcome) : RefusalMessage(Outcome);
    found = texts.emplace(key, SjisToUtf8(message)).first;
  }
  return found->second;
}

// The standard command for State.SelectedFile, whose first bytes ReadAhead has read when
// there is one.
LoadOutcome LoadAndAnalyzeReadAhead(AnalysisState& State, TStrings& Report, ReadAhead* Ahead) {
  if (Ahead == nullptr) return LoadAndAnalyze(State, Report);
  // Taken whatever the name: each file is taken in its turn.
  const int32_t loaded = Ahead->TakeNext(State.LoadBuffer.data());
  const LoadOutcome named = CheckChosenName(State);
  if (named != LoadOutcome::Analysed) return named;
  return AnalyzeLoadBuffer(State, loaded, Report);
}

// Analyses File on State into Report, with the extended analysis when Extended, from the
// bytes that Ahead read when there is one. One state serves the whole run, as in the
// window: each load refills all of LoadBuffer and each analysis sets every counter, base
// and table row that it reads before reading it, so nothing of an earlier file can show. A
// file that cannot be read is refused before anything is analysed. Reusing it spares the
// allocation and setup of a state (15 KB of buffers and 150 empty table rows) per file.
FileReport AnalyseFile(AnalysisState& State, const std::string& File, TStrings& Report,
                       bool Extended, ReadAhead* Ahead) {
  FileReport result;
  State.SelectedFile = File;
  try {
    ExtendedResult extended;
    if (Extended) extended = LoadAndAnalyzeExtendedFile(State, Report);
    LoadOutcome outcome =
        Extended ? extended.Outcome : LoadAndAnalyzeReadAhead(State, Report, Ahead);
    result.Problem = extended.Problem;
    // Only an empty name comes back as "nothing chosen"; it has no extension, so it is
    // refused like any other name that does not end in .JPG, or, where the content decides,
    // as a file that cannot be opened.
    if (outcome == LoadOutcome::NothingChosen) {
      outcome = Extended ? LoadOutcome::CannotOpen : LoadOutcome::NotJpg;
    }
    result.Complete = outcome == LoadOutcome::Analysed;
    result.Printable = result.Complete;
    result.Outcome = outcome;
  } catch (const Exception& error) {
    // A value that does not convert ends the analysis; the lines so far are kept.
    result.Printable = true;
    result.Error = error.Message;
  }
  return result;
}

// Writes what waits; false, after saying why on stderr, when stdout failed.
bool FlushOrComplain(ConsoleOutput& Console) {
  Console.Flush();
  if (!Console.Failed()) return true;
  Console.Complain("exif-report: write error: " + Console.ErrorText() + "\n");
  return false;
}

// The message of File, whose analysis did not run to its end, for stderr.
void AppendMessage(const std::string& File, const FileReport& Result, bool Extended,
                   std::string& Err) {
  Err += File;
  Err += ": ";
  if (Result.Printable) {
    AppendSjisAsUtf8(Result.Error, Err);
  } else if (!Result.Problem.empty()) {
    AppendSjisAsUtf8(Result.Problem, Err);
  } else {
    Err += RefusalText(Result.Outcome, Extended);
  }
  Err += '\n';
}

// Each report goes into the stdout buffer after its header, as it is analysed (Shift-JIS)
// or converted in one piece once analysed (UTF-8); a refused file's header is taken back. A message
// follows the report bytes before it in the order of the run (see ConsoleOutput). Several files for
// the standard analysis are read ahead on a second thread where there is a second processor.
int ReportStandardFiles(const CommandLine& Line, ConsoleOutput& Console) {
  const bool withHeaders = Line.Files.size() > 1;
  std::unique_ptr<ReadAhead> readAhead;
  if (withHeaders && ReadAhead::Worthwhile()) {
    try {
      readAhead = std::make_unique<ReadAhead>(Line.Files, kMaxLoadBytes);
    } catch (const std::system_error&) {
      // No second thread to be had: each file is read when its turn comes.
    }
  }
  bool anyPrinted = false;
  int status = kAllAnalysed;
  const auto state = std::make_unique<AnalysisState>();
  std::string& out = Console.Out();
  PrintedReport report(out, Line.Sjis);
  for (size_t index = 0; index < Line.Files.size(); ++index) {
    const std::string& file = Line.Files[index];
    const size_t mark = out.size();
    if (withHeaders) {
      if (anyPrinted) out += LineEnd(Line.Sjis);
      AppendFileHeader(file, Line.Sjis, out);
    }
    report.Start();
    const FileReport result = AnalyseFile(*state, file, report, false, readAhead.get());
    report.Finish();
    if (result.Printable) {
      anyPrinted = true;
    } else {
      out.resize(mark);
    }
    if (!result.Complete) {
      AppendMessage(file, result, false, Console.Err());
      status = kSomeFailed;
    }
    Console.Written();
    if (Console.Failed()) return FlushOrComplain(Console) ? status : kSomeFailed;
  }
  return FlushOrComplain(Console) ? status : kSomeFailed;
}

// The extended report of one file and its message, on the state of one thread. The report is
// made in the thread's own buffer, whose room is then swapped with the output's: the buffers
// of the lines, kept from file to file, are not made anew for each.
class ExtendedWork : public FileWork {
 public:
  explicit ExtendedWork(const CommandLine& Line)
      : line_(Line), state_(std::make_unique<AnalysisState>()), report_(text_, Line.Sjis) {}
  void Run(size_t Index, FileOutput& Output) override {
    const std::string& file = line_.Files[Index];
    text_.clear();
    report_.Start();
    const FileReport result = AnalyseFile(*state_, file, report_, true, nullptr);
    report_.Finish();
    Output.Printed = result.Printable;
    if (result.Printable) text_.swap(Output.Out);
    if (!result.Complete) {
      AppendMessage(file, result, true, Output.Err);
      Output.Failed = true;
    }
  }

 private:
  const CommandLine& line_;
  const std::unique_ptr<AnalysisState> state_;
  std::string text_;
  PrintedReport report_;
};

// The extended analysis reads as far as each file's Exif segment reaches, so it reads its
// files itself; several files are analysed at once where there are several processors, and
// their reports and messages are printed in the order of the run, as one thread prints them.
int ReportExtendedFiles(const CommandLine& Line, ConsoleOutput& Console) {
  const bool withHeaders = Line.Files.size() > 1;
  bool anyPrinted = false;
  int status = kAllAnalysed;
  std::string& out = Console.Out();
  InOrderRun::Run(
      Line.Files.size(), InOrderRun::HelpersWorthwhile(Line.Files.size()),
      [&] { return std::make_unique<ExtendedWork>(Line); },
      [&](size_t Index, FileOutput& Output) {
        if (Output.Printed) {
          if (withHeaders) {
            if (anyPrinted) out += LineEnd(Line.Sjis);
            AppendFileHeader(Line.Files[Index], Line.Sjis, out);
          }
          out += Output.Out;
          anyPrinted = true;
        }
        Console.Err() += Output.Err;
        if (Output.Failed) status = kSomeFailed;
        Console.Written();
        return !Console.Failed();
      });
  return FlushOrComplain(Console) ? status : kSomeFailed;
}

// The JSON object of one file, made from what the extended analysis read, on the state of
// one thread. A refusal or an error goes into the object (status and message) instead of to
// stderr.
class JsonWork : public FileWork {
 public:
  explicit JsonWork(const CommandLine& Line)
      : line_(Line), state_(std::make_unique<AnalysisState>()) {}
  void Run(size_t Index, FileOutput& Output) override {
    ExtendedStructure structure;
    structure.WalkOnly = true;  // what the object shows, without the report's lines
    JsonFile json;
    json.File = line_.Files[Index];
    state_->SelectedFile = json.File;
    try {
      ExtendedResult result = LoadAndAnalyzeExtendedFile(*state_, report_, &structure);
      // An empty name, where the content decides, is a file that cannot be opened.
      if (result.Outcome == LoadOutcome::NothingChosen) result.Outcome = LoadOutcome::CannotOpen;
      if (result.Outcome == LoadOutcome::Analysed) {
        json.Structure = &structure;
      } else {
        json.Status = JsonStatus::Refused;
        json.Message = ExtendedRefusalMessage(result);
      }
    } catch (const Exception& error) {
      // What was read before the error is kept in the object.
      json.Status = JsonStatus::Failed;
      json.Message = error.Message;
      json.Structure = &structure;
    }
    json.Container = structure.Container;
    Output.Failed = json.Status != JsonStatus::Ok;
    AppendJsonObject(json, Output.Out);
  }

 private:
  const CommandLine& line_;
  const std::unique_ptr<AnalysisState> state_;
  TDiscardedStrings report_;
};

// --json: one JSON array on stdout, one object per file in the order given, made on several
// threads at once where there are several processors; the exit status is that of the reports.
int ReportJson(const CommandLine& Line, ConsoleOutput& Console) {
  int status = kAllAnalysed;
  std::string& out = Console.Out();
  out += '[';
  bool complete = true;
  InOrderRun::Run(
      Line.Files.size(), InOrderRun::HelpersWorthwhile(Line.Files.size()),
      [&] { return std::make_unique<JsonWork>(Line); },
      [&](size_t Index, FileOutput& Output) {
        out += Index == 0 ? "\n" : ",\n";
        out += Output.Out;
        if (Output.Failed) status = kSomeFailed;
        Console.Written();
        complete = !Console.Failed();
        return complete;
      });
  if (complete) out += "\n]\n";
  return FlushOrComplain(Console) ? status : kSomeFailed;
}

}  // namespace

int RunExifReport(const CommandLine& Line, ConsoleOutput& Console) {
  switch (Line.What) {
    case CommandLine::Action::UsageError:
      Console.Err() += "exif-report: " + Line.Error + "\n" + SynopsisText();
      Console.Flush();
      return kUsageError;
    case CommandLine::Action::Help:
      Console.Out() += HelpText();
      return FlushOrComplain(Console) ? kAllAnalysed : kSomeFailed;
    case CommandLine::Action::Version:
      Console.Out() += "exif-report " EXIF_REPORT_VERSION "\n";
      return FlushOrComplain(Console) ? kAllAnalysed : kSomeFailed;
    case CommandLine::Action::Report:
      break;
  }
  if (Line.Json) return ReportJson(Line, Console);
  return Line.Extended ? ReportExtendedFiles(Line, Console) : ReportStandardFiles(Line, Console);
}

}  // namespace cli
