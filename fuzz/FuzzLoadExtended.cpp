// The whole file path of the extended analysis: the input's bytes as a .jpg file, read as far
// as its Exif segment reaches (or, for another container, through its structure from the
// file), checked in either byte order and analysed into a report and into the JSON object of
// exif-report --json. What was read must be the start of the input, a refusal must leave the
// report as it was, the report must stay within the budget that its bytes read allow, the
// JSON must parse, and the walk without the report's lines must give the same JSON.

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AnalysisState.h"
#include "ContainerKind.h"
#include "Exceptions.h"
#include "ExtendedLoad.h"
#include "FuzzSupport.h"
#include "JsonReport.h"
#include "ReportBudget.h"
#include "Strings.h"

using core::AnalysisState;
using core::AppendJsonObject;
using core::ContainerKind;
using core::ExtendedReportBudget;
using core::ExtendedStructure;
using core::JsonFile;
using core::JsonStatus;
using core::kMaxLoadBytes;
using core::LoadAndAnalyzeExtendedFile;
using core::LoadExtendedBytes;
using core::LoadOutcome;
using core::SavedReportBytes;
using core::SniffContainer;
using platform::EConvertError;
using platform::TDiscardedStrings;
using platform::TStringList;

namespace {

// The texts are Shift-JIS, two bytes to a Japanese character, where GCC compiles them; a
// clang build, as the fuzz build is, keeps them in UTF-8, three bytes to a character.
constexpr bool kUtf8Texts = sizeof("分") == 4;

// The budget of the input's report. A JPEG (or a file of no known kind) is analysed from the
// Loaded bytes that its load keeps; another container is read through its structure instead,
// at most the whole input (far less than the cap on the bytes read). The budget counts
// Shift-JIS texts: with UTF-8 texts it is half as large again.
int64_t ReportBudgetOf(const uint8_t* data, size_t size, size_t loaded) {
  const ContainerKind kind = SniffContainer(data, size);
  const bool segments = kind == ContainerKind::Jpeg || kind == ContainerKind::Unknown;
  const int64_t budget = ExtendedReportBudget(static_cast<int64_t>(segments ? loaded : size));
  return kUtf8Texts ? budget / 2 * 3 : budget;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = FuzzTempFile("input.jpg");
  WriteFileOrDie(path, data, size);

  std::vector<uint8_t> bytes;
  if (!LoadExtendedBytes(path, bytes)) FuzzFail("a readable file was not read");
  const size_t least = std::min<size_t>(size, kMaxLoadBytes);
  if (bytes.size() < least || bytes.size() > size ||
      !std::equal(bytes.begin(), bytes.end(), data)) {
    FuzzFail("the bytes read are not the start of the file");
  }

  AnalysisState state;
  state.SelectedFile = path;
  TStringList report;
  report.Add("an earlier report");
  LoadOutcome outcome = LoadOutcome::Analysed;
  ExtendedStructure structure;
  JsonFile json;
  json.File = path;
  json.Structure = &structure;
  try {
    outcome = LoadAndAnalyzeExtendedFile(state, report, &structure).Outcome;
  } catch (const EConvertError& error) {
    // The analysis stopped at a field beyond the data; the lines so far stay.
    json.Status = JsonStatus::Failed;
    json.Message = error.Message;
  }
  if (outcome != LoadOutcome::Analysed &&
      (report.Count() != 1 || report.Lines()[0] != "an earlier report")) {
    FuzzFail("a refusal changed the earlier report");
  }
  if (SavedReportBytes(report.Lines()) > ReportBudgetOf(data, size, bytes.size())) {
    FuzzFail("the report outgrew its budget");
  }
  if (outcome != LoadOutcome::Analysed) {
    json.Status = JsonStatus::Refused;
    json.Structure = nullptr;
  }
  std::string text;
  AppendJsonObject(json, text);
  if (!nlohmann::json::accept(text)) FuzzFail("the JSON object does not parse");

  // exif-report --json walks the directories without the report's lines: the same object.
  TDiscardedStrings none;
  ExtendedStructure walked;
  walked.WalkOnly = true;
  JsonFile alone;
  alone.File = path;
  alone.Structure = &walked;
  try {
    if (LoadAndAnalyzeExtendedFile(state, none, &walked).Outcome != LoadOutcome::Analysed) {
      alone.Status = JsonStatus::Refused;
      alone.Structure = nullptr;
    }
  } catch (const EConvertError& error) {
    alone.Status = JsonStatus::Failed;
    alone.Message = error.Message;
  }
  std::string walkedText;
  AppendJsonObject(alone, walkedText);
  if (walkedText != text) FuzzFail("the walk alone gave another JSON object");
  return 0;
}
