/*
 * Builds one report's lines in PrintedReport's printed form. In the Shift-JIS form each line goes
 * straight into the shared output buffer with CR LF. In the UTF-8 form lines wait in pending_ with
 * LF until Finish converts them all at once. Start marks where the report begins in the buffer,
 * Add records in ends_ where each line's end begins, and Strings uses those ends to cut a line
 * back out. Clear cuts the buffer back to the start.
 */
#include "ReportText.h"

#include <algorithm>
#include <cstring>

#include "ShiftJis.h"

using platform::AppendSjisAsUtf8;

namespace cli {

void PrintedReport::Start() {
  start_ = out_.size();
  pendingSize_ = 0;
  ends_.clear();
  finished_ = false;
}

void PrintedReport::Finish() {
  // Shift-JIS lines are already in the buffer, and pending_ is not emptied, so a second Finish
  // would append the same lines again.
  if (sjis_ || finished_) return;
  // Room for the UTF-8 made at once, rather than grown chunk by chunk (a two-byte character
  // becomes three bytes, ASCII stays one), and at least doubled, as appending grows it.
  const size_t room = out_.size() + pendingSize_ + pendingSize_ / 2;
  if (room > out_.capacity()) out_.reserve(std::max(room, 2 * out_.capacity()));
  AppendSjisAsUtf8(Lines(), out_);
  finished_ = true;
}

void PrintedReport::Clear() {
  out_.resize(start_);
  pendingSize_ = 0;
  ends_.clear();
  finished_ = false;
}

void PrintedReport::Add(std::string_view Line) {
  if (sjis_) {
    out_.append(Line.data(), Line.size());
    ends_.push_back(out_.size());
    out_.append("\r\n", 2);
    return;
  }
  const size_t end = pendingSize_ + Line.size();
  // The extra byte is the LF written after the line; doubling keeps growth rare, e.g. room 0 and a
  // 5-byte line give room 6.
  if (end + 1 > pending_.size()) pending_.resize(std::max(2 * pending_.size(), end + 1));
  if (!Line.empty()) std::memcpy(&pending_[pendingSize_], Line.data(), Line.size());
  pending_[end] = '\n';
  pendingSize_ = end + 1;
  // The position of the LF itself is kept, so Strings cuts each line without its end.
  ends_.push_back(end);
}

std::string PrintedReport::Strings(int Index) const {
  if (Index < 0 || Index >= Count()) return std::string();
  const size_t end = ends_[static_cast<size_t>(Index)];
  // A later line begins past the previous line's end, which is two bytes in Shift-JIS and one in
  // UTF-8.
  const size_t begin = Index == 0
                           ? LinesStart()
                           : ends_[static_cast<size_t>(Index) - 1] + std::strlen(LineEnd(sjis_));
  const std::string line(Lines().substr(begin, end - begin));
  return sjis_ ? line : platform::SjisToUtf8(line);
}

std::string PrintedReport::Text() const {
  // Before Finish, the pending lines are converted here without touching the buffer.
  if (sjis_ || finished_) return out_.substr(start_);
  return platform::SjisToUtf8(std::string(Lines()));
}

const char* LineEnd(bool Sjis) {
  return Sjis ? "\r\n" : "\n";
}

void AppendFileHeader(const std::string& File, bool Sjis, std::string& Out) {
  Out += "==> ";
  Out += File;
  Out += " <==";
  Out += LineEnd(Sjis);
}

}  // namespace cli
