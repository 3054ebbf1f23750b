#pragma once
// The bytes that exif-report prints for one report.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Strings.h"

namespace cli {

// A report written into exif-report's output buffer while the analysis appends it: each
// line in Shift-JIS followed by CR LF (the saved file's bytes), or in UTF-8 followed by LF.
// Shift-JIS lines go straight into the buffer. UTF-8 lines wait in Shift-JIS and Finish
// converts them in one pass: no character ends in the middle of a line end (no second byte
// is below 0x40), so that gives the bytes of converting each line on its own, and a value's
// own CR and LF bytes stay inside its line. No string is made per line.
class PrintedReport : public platform::TStrings {
 public:
  PrintedReport(std::string& Out, bool Sjis) : out_(Out), sjis_(Sjis) {}
  // The report begins at the present end of the buffer.
  void Start();
  // Puts every line added since Start into the buffer in its printed form; call it once the
  // analysis has ended (or stopped at an error), before anything else is appended to the
  // buffer.
  void Finish();
  // Takes back every line added since Start.
  void Clear() override;
  void Add(std::string_view Line) override;
  int Count() const override { return static_cast<int>(ends_.size()); }
  // A line as printed, without its line end.
  std::string Strings(int Index) const override;
  // The bytes printed since Start, as Finish puts them.
  std::string Text() const override;

 private:
  // The Shift-JIS bytes of the lines since Start: in the buffer, or waiting in pending_.
  std::string_view Lines() const {
    return sjis_ ? std::string_view(out_) : std::string_view(pending_.data(), pendingSize_);
  }
  size_t LinesStart() const { return sjis_ ? start_ : 0; }

  std::string& out_;
  bool sjis_;
  size_t start_ = 0;
  // UTF-8 form: the lines since Start, each followed by LF, in the first pendingSize_ bytes
  // of pending_. Its size is its room, kept from report to report: a line is copied in
  // without the checks and the zeroed end of a growing string.
  std::string pending_;
  size_t pendingSize_ = 0;
  bool finished_ = false;     // UTF-8 form: Finish has put them into the buffer
  std::vector<size_t> ends_;  // where each line's end begins in Lines()
};

// "==> FILE <==" and the line end of the chosen form; FILE keeps its native bytes.
void AppendFileHeader(const std::string& File, bool Sjis, std::string& Out);

// The line end of the chosen form: LF, or CR LF with Sjis.
const char* LineEnd(bool Sjis);

}  // namespace cli
