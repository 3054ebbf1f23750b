#include "ReportText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ShiftJis.h"

using platform::AppendSjisAsUtf8;
using platform::IsAscii;

namespace cli {

void PrintedReport::Start() {
  start_ = out_.size();
  ends_.clear();
}

void PrintedReport::Clear() {
  out_.resize(start_);
  ends_.clear();
}

namespace {

// The number of bytes below 0x80 at the start of Text, eight bytes tested at a time.
size_t AsciiPrefix(std::string_view Text) {
  size_t at = 0;
  for (; at + 8 <= Text.size(); at += 8) {
    uint64_t word;
    std::memcpy(&word, Text.data() + at, 8);
    if ((word & 0x8080808080808080u) != 0) break;
  }
  while (at < Text.size() && static_cast<unsigned char>(Text[at]) < 0x80) ++at;
  return at;
}

// No byte of Shift-JIS becomes more than three bytes of UTF-8: a character of two bytes
// becomes three at most, and a byte that converts alone (or its substitute) three at most.
constexpr size_t kMaxUtf8PerByte = 3;

}  // namespace

void Utf8Lines::Append(std::string_view Sjis, std::string& Out) {
  // An ASCII line reads the same in both forms.
  size_t high = AsciiPrefix(Sjis);
  if (high == Sjis.size()) {
    Out.append(Sjis.data(), Sjis.size());
    return;
  }
  // The other lines are written into a buffer kept from line to line, with room for the
  // longest text each can give, and appended in one piece: an append per piece would cost
  // more than the copying itself.
  const size_t room = kMaxUtf8PerByte * Sjis.size();
  if (room > scratchSize_) {
    scratchSize_ = std::max(room, 2 * scratchSize_);
    scratch_ = std::make_unique<char[]>(scratchSize_);
  }
  char* const begin = scratch_.get();
  char* put = begin;
  size_t at = 0;
  while (true) {
    // Sjis[at, high) is ASCII, and Sjis[high] is not, unless high is the end.
    std::memcpy(put, Sjis.data() + at, high - at);
    put += high - at;
    if (high == Sjis.size()) break;
    size_t end = high + 1;
    while (end < Sjis.size() && static_cast<unsigned char>(Sjis[end]) >= 0x40) ++end;
    const std::string& run = RunText(Sjis.substr(high, end - high));
    std::memcpy(put, run.data(), run.size());
    put += run.size();
    at = end;
    high = at + AsciiPrefix(Sjis.substr(at));
  }
  Out.append(begin, static_cast<size_t>(put - begin));
}

uint64_t Utf8Lines::RunHash(std::string_view Run) {
  // Runs that differ mostly differ in their first or last bytes or their length; reading
  // sixteen bytes costs less than hashing every byte of a long run.
  uint64_t head = 0;
  uint64_t tail = 0;
  if (Run.size() >= 8) {
    std::memcpy(&head, Run.data(), 8);
    std::memcpy(&tail, Run.data() + Run.size() - 8, 8);
  } else {
    for (const char c : Run) head = head << 8 | static_cast<unsigned char>(c);
  }
  const uint64_t mixed = head * 0x9E3779B97F4A7C15u ^ (tail + Run.size()) * 0xC2B2AE3D27D4EB4Fu;
  return mixed ^ (mixed >> 29);
}

const std::string& Utf8Lines::RunText(std::string_view Run) {
  // Open addressing: the next slot after a taken one. The table is never more than half
  // full, so an empty slot ends every search.
  size_t slot = RunHash(Run) & (kSlots - 1);
  while (slots_[slot].Taken) {
    if (slots_[slot].Sjis == Run) return slots_[slot].Utf8;
    slot = (slot + 1) & (kSlots - 1);
  }
  if (kept_ >= kMaxKept) {
    spare_.clear();
    AppendSjisAsUtf8(Run, spare_);
    return spare_;
  }
  KeptRun& kept = slots_[slot];
  kept.Taken = true;
  kept.Sjis = Run;
  AppendSjisAsUtf8(Run, kept.Utf8);
  ++kept_;
  return kept.Utf8;
}

void PrintedReport::Add(std::string_view Line) {
  // ASCII lines, most of a report, read the same in both forms. Each other line is
  // converted on its own, so that a value's own CR and LF bytes stay inside its line.
  if (sjis_ || IsAscii(Line)) {
    out_.append(Line.data(), Line.size());
  } else {
    utf8_.Append(Line, out_);
  }
  ends_.push_back(out_.size());
  if (sjis_) out_.push_back('\r');
  out_.push_back('\n');
}

std::string PrintedReport::Strings(int Index) const {
  if (Index < 0 || Index >= Count()) return std::string();
  const size_t end = ends_[static_cast<size_t>(Index)];
  const size_t begin =
      Index == 0 ? start_ : ends_[static_cast<size_t>(Index) - 1] + std::strlen(LineEnd(sjis_));
  return out_.substr(begin, end - begin);
}

std::string PrintedReport::Text() const {
  return out_.substr(start_);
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
