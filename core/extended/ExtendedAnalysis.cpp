#include "ExtendedAnalysis.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <memory>
#include <utility>

#include "AnalysisState.h"
#include "EntryTexts.h"
#include "ExtendedEntry.h"
#include "FieldOps.h"
#include "GpsInterpretation.h"
#include "InterpretationSections.h"
#include "ReportBudget.h"
#include "SubIfds.h"
#include "TextOps.h"

using platform::IntToHex;
using platform::StrToInt;
using platform::TStrings;

namespace core {

namespace {

constexpr uint32_t kExifPointer = 0x8769;
constexpr uint32_t kGpsPointer = 0x8825;
constexpr uint32_t kInteropPointer = 0xA005;

// What stands at the offset of a SubIFD whose entry count lies beyond the bytes read.
constexpr char kBeyondData[] = "範囲外";

// The decoded section's heading of a directory follows its listed name.
constexpr char kDecodedHeadingSuffix[] = "の全エントリの解説";

// How a directory's entry count is shown on its count line.
enum class CountLine {
  DigitsAfter,  // IFD0: two digits, shown before the count is converted
  HexAfter,     // IFD1: "0x" and four digits, shown before the count is converted
  HexBefore,    // the others: "0x" and two digits, converted before the line is shown
};

class ExtendedListing {
 public:
  ExtendedListing(const ByteOrderReader& reader, int64_t base, TStrings& report,
                  ExtendedStructure& structure, const std::vector<std::string>* lines = nullptr)
      : reader_(reader), base_(base), report_(report), structure_(structure), lines_(lines) {
    structure_.Order = reader.Order();
    structure_.TiffOffset = base;
    structure_.Directories.clear();
    // One of each kind and the SubIFDs at most: pointers stay valid.
    structure_.Directories.reserve(5 + kMaxSubIfds);
    structure_.Decoded = false;
  }

  void Run() {
    const bool lines = !structure_.WalkOnly;
    if (lines) ListMarkers();
    const int64_t ifd1 = ListIfd0();
    report_.Add("");
    report_.Add("IFD1");
    // A link of 0 means that there is no IFD1.
    if (ifd1 != 0) {
      ListDirectory("IFD1", DirectoryKind::Ifd1, base_ + ifd1, CountLine::HexAfter, true, ifd1_);
    }
    ListSubIfds();
    report_.Add("");
    report_.Add("SubIFD");
    if (const ExtendedEntry* pointer = LastWithTag(ifd0_, kExifPointer)) {
      const uint32_t offset = static_cast<uint32_t>(ValueField(*pointer));
      ListDirectory("SubIFD", DirectoryKind::Exif, base_ + offset, CountLine::HexBefore, false,
                    subIfd_);
    }
    ListPointed(subIfd_, kInteropPointer, "InteropIFD", DirectoryKind::Interop, interop_);
    const bool gpsListed = ListPointed(ifd0_, kGpsPointer, "GPSIFD", DirectoryKind::Gps, gps_);
    // The interpretation runs for a walk too: a field it cannot convert ends the analysis.
    // The GPS and decoded sections convert nothing that can fail; a walk leaves them out.
    ListedEntries listed(*this);
    AddInterpretation(listed, report_);
    if (!lines) return;
    if (gpsListed) InterpretGps(reader_, base_, Entries(gps_), report_);
    ListDecoded();
  }

 private:
  static const std::vector<ExtendedEntry>& Entries(const ExtendedDirectory* directory) {
    static const std::vector<ExtendedEntry> none;
    return directory ? directory->Entries : none;
  }

  static const ExtendedEntry* LastWithTag(const ExtendedDirectory* directory, uint32_t tag) {
    const ExtendedEntry* found = nullptr;
    for (const ExtendedEntry& entry : Entries(directory)) {
      if (TagNumber(entry) == tag) found = &entry;
    }
    return found;
  }

  // 0-1 SOI FFD8 | 2-3 APP1 FFE1 or APP0 FFE0 | 4-5 length (big-endian) | 6-9 "Exif"
  // | 12-15 start of the TIFF header, when APP1 comes first.
  void ListMarkers() {
    if (lines_) {  // another container's elements on the way to the TIFF header
      for (const std::string& line : *lines_) report_.Add(line);
      report_.Add("");
      return;
    }
    const std::string soi = reader_.StoredHex(0, 2);
    report_.Add(soi == "FFD8" ? OffsetLine(0, soi + "        SOI") : "");
    const std::string first = reader_.StoredHex(2, 2);
    if (first == "FFE1") {
      const bool intel = reader_.Order() == ByteOrder::Intel;
      report_.Add(OffsetLine(2, first + "        APP1"));
      report_.Add(OffsetLine(4, reader_.StoredHex(4, 2) + "        Size"));
      report_.Add(OffsetLine(6, reader_.StoredHex(6, 4) + "    Exif"));
      report_.Add(OffsetLine(12, reader_.StoredHex(12, 4) + (intel ? "    II*" : "    MM*")));
    } else if (first == "FFE0") {
      report_.Add(OffsetLine(2, first + "        APP0"));
    }
    report_.Add("");
  }

  // TIFF 4-7 offset of IFD0 (shown as stored) | IFD0. Returns IFD0's link, the offset of
  // IFD1 from the TIFF header.
  int64_t ListIfd0() {
    const int64_t field = base_ + 4;
    report_.Add(OffsetLine(field, reader_.StoredHex(field, 4)));
    const uint32_t offset = static_cast<uint32_t>(StrToInt(reader_.NumberText(field, 4)));
    report_.Add("");
    report_.Add("IFD0");
    return ListDirectory("IFD0", DirectoryKind::Ifd0, base_ + offset, CountLine::DigitsAfter, true,
                         ifd0_);
  }

  // Lists the directory that the last entry tagged Tag of Directory points at, under
  // Heading. False when there is no such entry.
  bool ListPointed(const ExtendedDirectory* directory, uint32_t tag, const char* heading,
                   DirectoryKind kind, const ExtendedDirectory*& into) {
    const ExtendedEntry* pointer = LastWithTag(directory, tag);
    if (!pointer) return false;
    const uint32_t offset = static_cast<uint32_t>(ValueField(*pointer));
    report_.Add("");
    report_.Add(heading);
    ListDirectory(heading, kind, base_ + offset, CountLine::HexBefore, true, into);
    return true;
  }

  // The SubIFDs that IFD0's entry tagged 0x014A names, then those that theirs name, each
  // under its heading (下位IFD1 and on) in that order, listed as the interoperability and
  // GPS directories are. Beyond the guards of every directory: at most kMaxSubIfds headings,
  // and all of them together list at most as many entries as the bytes read hold, so that
  // overlapping SubIFDs cost the report's budget no more than one more directory. A SubIFD
  // whose count lies beyond the bytes read is named so, and the analysis goes on to the
  // Exif directory.
  void ListSubIfds() {
    std::vector<uint32_t> offsets = SubIfdOffsetsOf(ifd0_);
    int64_t entriesLeft = (reader_.Size() - reader_.Origin()) / 12 + 1;
    for (uint32_t number = 1; number <= offsets.size(); ++number) {
      const char* heading = SubIfdHeading(number);
      const int64_t start = base_ + offsets[number - 1];
      report_.Add("");
      report_.Add(heading);
      if (start > reader_.Size() - 2) {
        report_.Add(OffsetLine(start, kBeyondData));
        continue;
      }
      const ExtendedDirectory* listed = nullptr;
      ListDirectory(heading, DirectoryKind::Ifd0, start, CountLine::HexBefore, true, listed,
                    &entriesLeft);
      if (!listed) continue;  // at the place of an earlier directory: not followed again
      structure_.Directories.back().SubIfd = number;
      for (const uint32_t offset : SubIfdOffsetsOf(listed)) {
        if (offsets.size() < kMaxSubIfds) offsets.push_back(offset);
      }
    }
  }

  // The offsets named by the last entry tagged 0x014A of Directory.
  static std::vector<uint32_t> SubIfdOffsetsOf(const ExtendedDirectory* directory) {
    const ExtendedEntry* pointer = LastWithTag(directory, kSubIfdsTag);
    if (!pointer || !pointer->Whole) return {};
    return SubIfdOffsets(pointer->Record);
  }

  // Directory at Start: 16-bit count | 12-byte entries (tag 2, type 2, count 4, value 4)
  // | 32-bit link to the next directory. Entries that start beyond the loaded bytes are not
  // listed. A directory that was listed before is named instead of listed again, and Into
  // stays null. The link line follows when WithLink; IFD0's link is converted and
  // returned, any other gives 0. With EntriesLeft, at most that many entries are listed,
  // and it is lessened by those listed.
  int64_t ListDirectory(const char* name, DirectoryKind kind, int64_t start, CountLine style,
                        bool withLink, const ExtendedDirectory*& into,
                        int64_t* entriesLeft = nullptr) {
    into = nullptr;
    for (const ExtendedDirectory& earlier : structure_.Directories) {
      // SubIFDs give way: a bad 0x014A offset must not take the Exif or GPS directory's
      // listing (nor its interpretation), and the SubIFDs' allowance bounds them anyway.
      if (earlier.Offset == start && (earlier.SubIfd == 0 || entriesLeft)) {
        report_.Add(OffsetLine(start, std::string(earlier.Name) + "と同じ"));
        return 0;
      }
    }
    ExtendedDirectory& directory = structure_.Directories.emplace_back();
    directory.Kind = kind;
    directory.Name = name;
    directory.Offset = start;
    into = &directory;

    const std::string countText = reader_.NumberText(start, 2);
    int32_t count = 0;
    if (style == CountLine::HexBefore) {
      count = StrToInt(countText);
      report_.Add(OffsetLine(start, "0x" + IntToHex(count, 2)));
    } else if (style == CountLine::HexAfter) {
      report_.Add(OffsetLine(start, countText));
      count = StrToInt(countText);
    } else {
      const bool cut = countText.size() == 2;
      report_.Add(OffsetLine(start, cut ? "" : IntToHex(StrToInt(countText), 2)));
      count = StrToInt("0X" + countText.substr(2));
    }

    std::vector<ExtendedEntry>& entries = directory.Entries;
    int64_t at = start + 2;
    if (at < reader_.Size()) {
      entries.reserve(std::min<int64_t>(count, (reader_.Size() - at) / 12 + 1));
    }
    for (int32_t k = 0; k < count && at < reader_.Size(); ++k, at += 12) {
      if (entriesLeft && (*entriesLeft)-- <= 0) break;
      // Read in place: an entry holds strings, which a move would copy.
      ReadEntry(at, kind, entries.emplace_back());
      if (!structure_.WalkOnly) AddEntryLine(entries.back());
    }
    const int64_t linkAt = start + 2 + 12 * static_cast<int64_t>(count);
    const std::string link = reader_.NumberText(linkAt, 4);
    if (link.size() == 10) directory.Link = FieldNumber(link);
    if (!withLink) return 0;
    report_.Add(OffsetLine(linkAt, link));
    return style == CountLine::DigitsAfter ? static_cast<uint32_t>(StrToInt(link)) : 0;
  }

  // The listing line of Entry: its offset, then each field followed by a space, then the
  // tag's name.
  void AddEntryLine(const ExtendedEntry& entry) {
    char line[kMaxFileOffsetPrefix + kMaxListedFields + kMaxNameBytes];
    assert(entry.Name.size() <= kMaxNameBytes);
    size_t length = WriteFileOffsetPrefix(entry.At, line);
    length += WriteListedFields(entry, line + length);
    std::memcpy(line + length, entry.Name.data(), entry.Name.size());
    report_.Add(std::string_view(line, length + entry.Name.size()));
  }

  // Entry, a new one, becomes the entry at At, read once into its record when its 12 bytes were
  // loaded; a cut entry keeps the digits of what remains of each field, and its tag is unknown.
  void ReadEntry(int64_t at, DirectoryKind kind, ExtendedEntry& entry) const {
    entry.At = at;
    if (reader_.Size() - at >= 12) {
      entry.Record = ReadEntryRecord(reader_, at, base_);
      entry.Whole = true;
      entry.Info = FindTag(kind, entry.Record.Tag);
      entry.Name = ListedName(entry.Info);
      return;
    }
    entry.Name = kUnknownTagName;
    auto cut = std::make_shared<CutFields>();
    cut->Tag = reader_.NumberText(at, 2);
    cut->Type = reader_.NumberText(at + 2, 2);
    cut->Count = reader_.NumberText(at + 4, 4);
    // Fewer than 4 bytes of the value field remain: their digits as read, whatever the type.
    cut->Value = reader_.NumberText(at + 8, 4);
    entry.Cut = std::move(cut);
  }

  // After the interpretation: for each directory in listing order, a heading and one line
  // per listed entry: its tag, its name padded to the block's longest name, and its value
  // as a person reads it.
  void ListDecoded() {
    for (ExtendedDirectory& directory : structure_.Directories) {
      report_.Add("");
      report_.Add(std::string(directory.Name) + kDecodedHeadingSuffix);
      report_.Add("");
      size_t width = 0;
      for (const ExtendedEntry& entry : directory.Entries) {
        width = std::max(width, entry.Name.size());
      }
      for (ExtendedEntry& entry : directory.Entries) {
        if (entry.Whole) entry.Text = EntryValueText(directory.Kind, entry.Record, entry.Info);
        // Tag, three spaces, a name padded to at most the longest name and three spaces,
        // and a value of at most kMaxValueTextBytes: written in a buffer on the stack.
        char line[10 + 3 + 2 * kMaxNameBytes + 3 + kMaxValueTextBytes];
        assert(width <= kMaxNameBytes && entry.Text.size() <= kMaxValueTextBytes);
        const size_t pad = width - entry.Name.size() + 3;
        char* put = line + WriteListedTag(entry, line);
        put = std::fill_n(put, 3, ' ');
        put = std::copy(entry.Name.begin(), entry.Name.end(), put);
        put = std::fill_n(put, pad, ' ');
        put = std::copy(entry.Text.begin(), entry.Text.end(), put);
        report_.Add(std::string_view(line, static_cast<size_t>(put - line)));
      }
    }
    structure_.Decoded = true;
  }

  // The bytes of an ASCII value: Count bytes at its offset, or in the entry when they fit.
  // Converts Value, then Count.
  int64_t AsciiOffset(const ExtendedEntry& entry, int32_t* count) const {
    const uint32_t value = static_cast<uint32_t>(ValueField(entry));
    *count = CountField(entry);
    return ValueOffset(entry, base_, value, *count);
  }

  // The characters of an ASCII value before its first zero byte, at most 256 of them.
  std::string AsciiText(int64_t offset, int32_t count) const {
    const ByteSpan span = reader_.Bytes(offset, std::min<int64_t>(count, kShownValueBytes));
    const uint8_t* end = std::find(span.Data, span.Data + span.Size, 0);
    return std::string(reinterpret_cast<const char*>(span.Data), end - span.Data);
  }

  // The listed IFD0 and SubIFD entries, their values read in the file's byte order, for
  // the interpretation part that both analyses share.
  class ListedEntries {
   public:
    explicit ListedEntries(const ExtendedListing& listing) : listing_(listing) {}

    int32_t Ifd0Count() const { return Count(listing_.ifd0_); }
    int32_t SubIfdCount() const { return Count(listing_.subIfd_); }
    int32_t Ifd0TagNumber(int32_t i) const { return TagField(Ifd0(i)); }
    int32_t SubIfdTagNumber(int32_t i) const { return TagField(Sub(i)); }
    std::string SubIfdTag(int32_t i) const { return ListedTag(Sub(i)); }
    std::string SubIfdValue(int32_t i) const { return ListedValue(Sub(i)); }

    // Tag, the value's bytes in hexadecimal as stored, and its text.
    std::string AsciiLine(int32_t i) const {
      const ExtendedEntry& entry = Ifd0(i);
      int32_t count = 0;
      const int64_t offset = listing_.AsciiOffset(entry, &count);
      // The digits of the same bytes that the text may show, however large the count.
      const int64_t shown = std::min<int64_t>(count, kShownValueBytes);
      return ListedTag(entry) + "   " + listing_.reader_.StoredHex(offset, shown) + "   " +
             listing_.AsciiText(offset, count);
    }
    std::string DateText(int32_t i) const {
      int32_t count = 0;
      const int64_t offset = listing_.AsciiOffset(Sub(i), &count);
      return listing_.AsciiText(offset, count);
    }
    // The line of the rational at Value, both numbers read in the file's byte order.
    std::string RationalLine(int32_t i, const char* label) const {
      const ExtendedEntry& entry = Sub(i);
      const int64_t at = listing_.base_ + static_cast<uint32_t>(ValueField(entry));
      const ByteOrderReader& reader = listing_.reader_;
      return core::RationalLine(ListedTag(entry), reader.NumberText(at, 4),
                                reader.NumberText(at + 4, 4), label);
    }

   private:
    static int32_t Count(const ExtendedDirectory* directory) {
      return static_cast<int32_t>(Entries(directory).size());
    }
    const ExtendedEntry& Ifd0(int32_t i) const { return listing_.ifd0_->Entries[i]; }
    const ExtendedEntry& Sub(int32_t i) const { return listing_.subIfd_->Entries[i]; }

    const ExtendedListing& listing_;
  };

  const ByteOrderReader& reader_;
  const int64_t base_;
  TStrings& report_;
  ExtendedStructure& structure_;
  const std::vector<std::string>* lines_;  // another container's structure lines, if any
  // The directories listed, in structure_; null when not listed.
  const ExtendedDirectory *ifd0_ = nullptr, *ifd1_ = nullptr, *subIfd_ = nullptr;
  const ExtendedDirectory *interop_ = nullptr, *gps_ = nullptr;
};

}  // namespace

void AnalyzeExifExtended(const std::vector<uint8_t>& Data, const TiffHeader& Header,
                         TStrings& Report, ExtendedStructure* Structure) {
  Report.Clear();
  const ByteOrderReader reader(Data, Header.Order);
  ExtendedStructure own;
  ExtendedListing(reader, Header.Base, Report, Structure ? *Structure : own).Run();
}

void AnalyzeExifExtended(const std::vector<uint8_t>& Data, int64_t Origin, const TiffHeader& Header,
                         const std::vector<std::string>& StructureLines, TStrings& Report,
                         ExtendedStructure* Structure) {
  Report.Clear();
  const ByteOrderReader reader(Data, Header.Order, Origin);
  ExtendedStructure own;
  ExtendedListing(reader, Header.Base, Report, Structure ? *Structure : own, &StructureLines).Run();
}

}  // namespace core
