// TIFF and the raw files built on it: the TIFF header starts the file, and its directories
// and their values may lie anywhere in it. The directories that the listing shows are walked
// first, to find how far into the file they and their values reach; the file's bytes up to
// there are read, at most the budget (4 MiB): a directory beyond it is listed as far as the
// bytes go, as a cut JPEG segment is. The image data, which no listed entry reads, is not.

#include <algorithm>
#include <vector>

#include "EntryRecord.h"
#include "ExifLocation.h"
#include "SubIfds.h"

namespace core {

namespace {

// The magic number's name: classic TIFF, Canon's CR2 marker after it, or the variants of
// Olympus (ORF) and Panasonic (RW2) with their own number in bytes 2-3.
std::string MagicName(ContainerKind kind, bool intel) {
  switch (kind) {
    case ContainerKind::Cr2:
      return intel ? "II* CR2" : "MM* CR2";
    case ContainerKind::Orf:
      return "ORF";
    case ContainerKind::Rw2:
      return "IIU RW2";
    default:
      return intel ? "II* TIFF" : "MM* TIFF";
  }
}

// The most of one value that the reach takes in: what an entry record holds of a value.
constexpr int64_t kValueReach = 1 << 16;

constexpr uint32_t kExifPointer = 0x8769;
constexpr uint32_t kGpsPointer = 0x8825;
constexpr uint32_t kInteropPointer = 0xA005;

// How far the listed directories and their values reach into the file. Reads each
// directory's entries once; a directory that starts outside the file, or where one was
// walked before, adds nothing.
class TiffReach {
 public:
  TiffReach(ByteWindow& window, bool intel) : window_(window), intel_(intel) {}

  // Directory at Offset: 2-byte count | 12-byte entries (tag 2, type 2, count 4, value or
  // offset 4) | 4-byte link to the next directory. Returns the value of the last entry
  // tagged Pointer (0: none), and the link in *Link.
  uint32_t Walk(int64_t offset, uint32_t pointer, uint32_t* link = nullptr,
                uint32_t secondPointer = 0, uint32_t* second = nullptr) {
    subIfds_ = {};
    const int64_t size = window_.FileSize();
    if (offset < 8 || offset > size - 2) return 0;
    for (const int64_t walked : walked_) {
      if (walked == offset) return 0;
    }
    walked_.push_back(offset);
    const Element what{"TIFF ディレクトリ", "", offset};
    const uint32_t count = Number(window_.Need(offset, 2, what), 2);
    const int64_t end = offset + 2 + 12 * int64_t{count} + 4;
    reach_ = std::max(reach_, std::min(end, size));
    uint32_t found = 0;
    for (int64_t at = offset + 2; at < end - 4 && at <= size - 12; at += 12) {
      const uint8_t* entry = window_.Need(at, 12, what);
      const uint32_t tag = Number(entry, 2);
      const uint64_t bytes =
          uint64_t{TypeSize(static_cast<uint16_t>(Number(entry + 2, 2)))} * Number(entry + 4, 4);
      const uint32_t value = Number(entry + 8, 4);
      if (bytes > 4) {
        const int64_t valueEnd =
            int64_t{value} + static_cast<int64_t>(std::min<uint64_t>(bytes, kValueReach));
        reach_ = std::max(reach_, std::min(valueEnd, size));
      }
      if (tag == pointer) found = value;
      if (second && tag == secondPointer) *second = value;
      if (tag == kSubIfdsTag) subIfds_ = {Number(entry + 2, 2), Number(entry + 4, 4), value};
    }
    if (link && end <= size) *link = Number(window_.Need(end - 4, 4, what), 4);
    return found;
  }

  // A directory's entry tagged 0x014A, which names its SubIFDs.
  struct SubIfdsEntry {
    uint32_t Type = 0, Count = 0, Value = 0;
  };
  // That of the directory walked last (none when it was not walked).
  SubIfdsEntry LastSubIfds() const { return subIfds_; }

  // The SubIFDs that First names, then those that theirs name, at most kMaxSubIfds in all,
  // as the listing follows them. Where the budget ends, the walk ends: those SubIFDs are
  // listed as far as the bytes go.
  void WalkSubIfds(const SubIfdsEntry& first) {
    try {
      std::vector<uint32_t> offsets = SubIfdOffsets(first);
      for (size_t i = 0; i < offsets.size(); ++i) {
        Walk(offsets[i], 0);
        for (const uint32_t offset : SubIfdOffsets(subIfds_)) {
          if (offsets.size() < kMaxSubIfds) offsets.push_back(offset);
        }
      }
    } catch (const ContainerFault&) {
    }
  }

  int64_t Reach() const { return reach_; }

 private:
  uint32_t Number(const uint8_t* at, int width) const {
    if (width == 2) return intel_ ? uint32_t{at[1]} << 8 | at[0] : Be16(at);
    return intel_ ? Le32(at) : Be32(at);
  }
  // Bytes per item of TIFF types 1 to 13; 0 for others.
  // The offsets that a 0x014A entry names: of a LONG or IFD value, the first kMaxSubIfds
  // items inside the file, in the entry when there is one, else in an array that the
  // reach takes in as any value.
  std::vector<uint32_t> SubIfdOffsets(const SubIfdsEntry& e) {
    std::vector<uint32_t> offsets;
    if (!IsSubIfdsType(e.Type)) return offsets;
    if (e.Count == 1) offsets.push_back(e.Value);
    if (e.Count < 2 || e.Value > window_.FileSize()) return offsets;
    const int64_t inFile = (window_.FileSize() - e.Value) / 4;
    const int64_t n = std::min<int64_t>({e.Count, kMaxSubIfds, inFile});
    if (n == 0) return offsets;
    const uint8_t* items = window_.Need(e.Value, 4 * n, {"TIFF ディレクトリ", "", e.Value});
    for (int64_t k = 0; k < n; ++k) offsets.push_back(Number(items + 4 * k, 4));
    return offsets;
  }

  ByteWindow& window_;
  const bool intel_;
  SubIfdsEntry subIfds_;  // of the directory walked last
  int64_t reach_ = 8;
  std::vector<int64_t> walked_;
};

}  // namespace

// 0-1 byte order "II" or "MM" | 2-3 magic number (42, or ORF's "RO"/"RS"/"OR", RW2's 0x55)
// | 4-7 offset of IFD0 from the header | 8- the directories and their values.
void LocateTiffExif(ByteWindow& Window, ExifLocation& Location) {
  const Element header{"TIFF ヘッダー", "", 0};
  const uint8_t* start = Window.Need(0, 8, header);
  const bool intel = start[0] == 'I';
  const std::string magic = Location.Kind == ContainerKind::Orf ? FourCharName(start) + " ORF"
                                                                : MagicName(Location.Kind, intel);
  Location.Lines.push_back(StructureLine(0, start, 4, magic));
  const uint32_t ifd0 = intel ? Le32(start + 4) : Be32(start + 4);
  if (ifd0 < 8) throw ContainerFault(header, "IFD0 のオフセットがヘッダーの中を指しています");
  if (ifd0 > Window.FileSize() - 2) throw ContainerFault(header, kPastEnd);

  // IFD0 and IFD1 (its link), the Exif and GPS directories (pointed at from IFD0) and the
  // interoperability directory (from the Exif directory), as the listing follows them.
  Window.GrowFromStart();  // the data is the file's start, as far as the directories reach
  TiffReach reach(Window, intel);
  // The SubIFDs (tag 0x014A) last, so that the others are reached whatever they cost.
  uint32_t ifd1 = 0, gps = 0;
  const uint32_t exif = reach.Walk(ifd0, kExifPointer, &ifd1, kGpsPointer, &gps);
  const TiffReach::SubIfdsEntry subIfds = reach.LastSubIfds();
  if (ifd1 != 0) reach.Walk(ifd1, 0);
  if (exif != 0) reach.Walk(reach.Walk(exif, kInteropPointer), 0);
  if (gps != 0) reach.Walk(gps, 0);
  reach.WalkSubIfds(subIfds);
  Location.Data = Window.TakeFirst(Window.Affordable(0, reach.Reach()), header);
  Location.Origin = 0;
  Location.Header = {0, intel ? ByteOrder::Intel : ByteOrder::Motorola};
  Location.What = ExifLocation::Result::Found;
}

}  // namespace core
