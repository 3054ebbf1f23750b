// The legend of the extended report: every entry line of the listing ends with its tag's
// name, and a decoded section after the interpretation gives each listed entry again with
// its name and its value as a person reads it, one block per directory in listing order.
// The expectations go through the dictionary's own answers, so they hold for any names.

#include <gtest/gtest.h>

#include "EntryTexts.h"
#include "ExtendedAnalysis.h"
#include "ExtendedSections.h"
#include "OrderedTiff.h"

using core::AnalyzeExifExtended;
using core::ByteOrder;
using core::CutSjis;
using core::DirectoryKind;
using core::EntryValueText;
using core::ExtendedDirectory;
using core::ExtendedEntry;
using core::ExtendedStructure;
using core::kMaxNameBytes;
using core::kUnknownTagName;
using core::ListedName;
using core::OffsetLine;
using core::TiffHeader;
using platform::TStringList;

namespace {

using fixture::Bytes;
using fixture::ExifJpeg;
using fixture::SampleOrderedTiff;

struct Analysed {
  Bytes bytes;
  std::vector<std::string> lines;
  ExtendedStructure structure;
};

// The sample in either order: TIFF header at file offset 12.
void AnalyseSample(bool motorola, Analysed& run) {
  run.bytes = ExifJpeg(SampleOrderedTiff(motorola).tiff());
  TStringList report;
  const TiffHeader header{12, motorola ? ByteOrder::Motorola : ByteOrder::Intel};
  AnalyzeExifExtended(run.bytes, header, report, &run.structure);
  run.lines = report.Lines();
}

TEST(ExtendedLegend, namesEveryEntryOfEveryDirectoryAtTheEndOfItsLine) {
  for (const bool motorola : {false, true}) {
    SCOPED_TRACE(motorola ? "Motorola" : "Intel");
    Analysed run;
    AnalyseSample(motorola, run);
    const auto& dirs = run.structure.Directories;
    ASSERT_EQ(dirs.size(), 5u);
    const char* names[] = {"IFD0", "IFD1", "SubIFD", "InteropIFD", "GPSIFD"};
    const size_t counts[] = {5, 2, 6, 1, 8};
    const std::vector<std::string> listing = fixture::WithoutDecodedSection(run.lines);
    for (size_t d = 0; d < dirs.size(); ++d) {
      SCOPED_TRACE(names[d]);
      EXPECT_STREQ(dirs[d].Name, names[d]);
      ASSERT_EQ(dirs[d].Entries.size(), counts[d]);
      for (const ExtendedEntry& entry : dirs[d].Entries) {
        // The line at the entry's offset: the four fields, then the name.
        const std::string prefix = OffsetLine(entry.At, "");
        const auto line = std::find_if(listing.begin(), listing.end(), [&](const std::string& l) {
          return l.compare(0, prefix.size(), prefix) == 0;
        });
        ASSERT_NE(line, listing.end());
        EXPECT_EQ(*line, prefix + ListedTag(entry) + " " + ListedType(entry) + " " +
                             ListedCount(entry) + " " + ListedValue(entry) + " " +
                             std::string(ListedName(dirs[d].Kind, entry.Record.Tag)));
      }
    }
    // An unknown tag is named as such in every directory kind.
    for (const DirectoryKind kind :
         {DirectoryKind::Ifd0, DirectoryKind::Exif, DirectoryKind::Gps, DirectoryKind::Interop}) {
      EXPECT_EQ(ListedName(kind, 0xFEED), kUnknownTagName);
    }
  }
}

TEST(ExtendedLegend, decodesEachListedEntryOnceInListingOrderAfterTheGpsSection) {
  Analysed run;
  AnalyseSample(true, run);
  const std::vector<std::string> listing = fixture::WithoutDecodedSection(run.lines);
  ASSERT_GE(listing.size(), 2u);
  // The GPS section's last line comes right before the decoded section.
  EXPECT_EQ(listing.back(), "0x001D   GPS日時　2019:12:31 23:05:09.07");
  ASSERT_TRUE(run.structure.Decoded);

  const std::vector<std::string> decoded = fixture::DecodedSection(run.lines);
  size_t at = 0;
  for (const ExtendedDirectory& dir : run.structure.Directories) {
    SCOPED_TRACE(dir.Name);
    ASSERT_LT(at + 2, decoded.size());
    EXPECT_EQ(decoded[at], std::string(dir.Name) + fixture::DecodedHeadingSuffix());
    EXPECT_EQ(decoded[at + 1], "");
    at += 2;
    size_t valueColumn = 0;
    for (const ExtendedEntry& entry : dir.Entries) {
      ASSERT_LT(at, decoded.size());
      const std::string& line = decoded[at++];
      const std::string name(ListedName(dir.Kind, entry.Record.Tag));
      const std::string value = EntryValueText(dir.Kind, entry.Record);
      EXPECT_EQ(entry.Text, value);
      EXPECT_EQ(line.substr(0, 9 + name.size()), ListedTag(entry) + "   " + name);
      ASSERT_GE(line.size(), value.size());
      EXPECT_EQ(line.substr(line.size() - value.size()), value);
      // The values of a block start in one column, three spaces after the longest name.
      const size_t column = line.size() - value.size();
      if (valueColumn == 0) valueColumn = column;
      EXPECT_EQ(column, valueColumn);
      EXPECT_EQ(line.substr(column - 3, 3), "   ");
    }
    if (at < decoded.size()) {
      EXPECT_EQ(decoded[at++], "");
    }
  }
  EXPECT_EQ(at, decoded.size());
}

TEST(ExtendedLegend, boundsNamesAndValuesOnWholeCharacters) {
  // "あ" is two bytes: a cut never leaves half of it.
  std::string text;
  for (int i = 0; i < 40; ++i) text += "あ";
  EXPECT_EQ(CutSjis(text, kMaxNameBytes).size(), kMaxNameBytes);
  EXPECT_EQ(CutSjis("a" + text, kMaxNameBytes).size(), kMaxNameBytes - 1);
  EXPECT_EQ(CutSjis("abc", 2), "ab");
  EXPECT_EQ(CutSjis("abc", 10), "abc");
}

}  // namespace
