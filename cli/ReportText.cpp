#include "ReportText.h"

#include <cstring>

#include "ShiftJis.h"

using platform::AppendSjisAsUtf8;

namespace cli {

void PrintedReport::Start() {
  start_ = out_.size();
  pending_.clear();
  ends_.clear();
  finished_ = false;
}

void PrintedReport::Finish() {
  if (sjis_ || finished_) return;
  AppendSjisAsUtf8(pending_, out_);
  finished_ = true;
}

void PrintedReport::Clear() {
  out_.resize(start_);
  pending_.clear();
  ends_.clear();
  finished_ = false;
}

void PrintedReport::Add(std::string_view Line) {
  std::string& lines = sjis_ ? out_ : pending_;
  lines.append(Line.data(), Line.size());
  ends_.push_back(lines.size());
  if (sjis_) lines.push_back('\r');
  lines.push_back('\n');
}

std::string PrintedReport::Strings(int Index) const {
  if (Index < 0 || Index >= Count()) return std::string();
  const size_t end = ends_[static_cast<size_t>(Index)];
  const size_t begin = Index == 0
                           ? LinesStart()
                           : ends_[static_cast<size_t>(Index) - 1] + std::strlen(LineEnd(sjis_));
  const std::string line = Lines().substr(begin, end - begin);
  return sjis_ ? line : platform::SjisToUtf8(line);
}

std::string PrintedReport::Text() const {
  if (sjis_ || finished_) return out_.substr(start_);
  return platform::SjisToUtf8(pending_);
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
