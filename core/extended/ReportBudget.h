#pragma once
// How much text the extended report may hold: every value it shows is cut to a fixed number
// of bytes, so every line is bounded, and since every listed entry lies inside the loaded
// bytes, the whole report grows at most linearly with the bytes read:
//
//   saved report bytes <= kReportBytesPerLoadedByte x analysed bytes + kReportBytesFixed
//
// "Saved report bytes" are those that saving writes (Shift-JIS, CR LF after every line);
// exif-report's UTF-8 lines take at most three bytes for each of them. The analysed bytes
// are the bytes read, at least kLoadBufferSize, since a short file is analysed as if zeros
// followed it.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "AnalysisState.h"

namespace core {

// The most bytes of one value that a line shows, as hexadecimal digits and as text: what
// the standard analysis's text buffer holds.
constexpr int64_t kShownValueBytes = kTextBufferSize;

// Per 12-byte entry the report holds today at most: one listing line (at most 49 bytes with
// its CR LF) in each of the five directories and in the SubIFDs (tag 0x014A), which may all
// overlap the same bytes (the SubIFDs together list no more entries than the loaded bytes
// hold: one directory's worth); one Make or Model line (6 + 3 + 2 x 256 + 3 + 256 + 2 = 782
// bytes); one SubIFD line (a date: under 300 bytes). That is under 1,380 bytes, 115 per
// loaded byte. The per-entry legend adds to each listing line a tag name (at most about 60
// bytes) and one decoded line (at most about 300): another 6 x 362 = 2,172 bytes per entry,
// 181 per loaded byte. 320 per loaded byte (3,840 per entry) keeps room above both together.
constexpr int64_t kReportBytesPerLoadedByte = 320;

// Headings, marker lines, count and link lines (of up to 16 SubIFDs too), the GPS section
// and whatever a directory's last, cut entry adds: a few kilobytes at most.
constexpr int64_t kReportBytesFixed = 16 * 1024;

// The most bytes the saved extended report of a file of which BytesRead bytes were read
// may hold.
constexpr int64_t ExtendedReportBudget(int64_t BytesRead) {
  return kReportBytesPerLoadedByte * std::max<int64_t>(BytesRead, kLoadBufferSize) +
         kReportBytesFixed;
}

// The bytes that saving Lines writes: each line and its CR LF.
inline int64_t SavedReportBytes(const std::vector<std::string>& Lines) {
  int64_t total = 0;
  for (const std::string& line : Lines) total += static_cast<int64_t>(line.size()) + 2;
  return total;
}

}  // namespace core
