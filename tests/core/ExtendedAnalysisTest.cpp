// The extended analysis on crafted files: a Motorola file reads like its Intel twin, an Intel
// file keeps the standard report, values past 10000 bytes are reached, the GPS section, and
// the guards against malformed directories and segments.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AnalysisRun.h"
#include "EntryTexts.h"
#include "ExtendedAnalysis.h"
#include "ExtendedEntry.h"
#include "ExtendedLoad.h"
#include "ExtendedSections.h"
#include "ExtendedWorstCase.h"
#include "GpsInterpretation.h"
#include "OrderedTiff.h"
#include "ReportBudget.h"
#include "Unprivileged.h"

using core::AnalysisState;
using core::AnalyzeExtendedMemory;
using core::DirectoryKind;
using core::ExtendedRefusalMessage;
using core::ExtendedReportBudget;
using core::FixedDecimal;
using core::ListedName;
using core::LoadAndAnalyzeExtendedFile;
using core::LoadExtendedBytes;
using core::LoadOutcome;
using core::OffsetLine;
using core::RationalDecimal;
using core::RefusalMessage;
using core::SavedReportBytes;
using platform::EConvertError;
using platform::TStringList;

namespace {

using fixture::Bytes;
using fixture::ExifJpeg;
using fixture::OrderedTiff;
using fixture::SampleOrderedTiff;
using fixture::TempFile;

struct ExtendedRun {
  LoadOutcome outcome = LoadOutcome::NothingChosen;
  std::vector<std::string> lines;
  std::string error;  // the conversion error's message, or empty
};

ExtendedRun RunExtended(const Bytes& file) {
  ExtendedRun run;
  TStringList report;
  try {
    run.outcome = AnalyzeExtendedMemory(file, report).Outcome;
  } catch (const EConvertError& e) {
    run.error = e.Message;
  }
  run.lines = report.Lines();
  return run;
}

ExtendedRun RunExtendedFile(const Bytes& file) {
  const TempFile temp(file);
  AnalysisState state;
  state.SelectedFile = temp.path();
  ExtendedRun run;
  TStringList report;
  try {
    run.outcome = LoadAndAnalyzeExtendedFile(state, report).Outcome;
  } catch (const EConvertError& e) {
    run.error = e.Message;
  }
  run.lines = report.Lines();
  return run;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(ExtendedAnalysis, readsAMotorolaFileAsItsIntelTwin) {
  const ExtendedRun intel = RunExtended(ExifJpeg(SampleOrderedTiff(false).tiff()));
  const ExtendedRun motorola = RunExtended(ExifJpeg(SampleOrderedTiff(true).tiff()));
  ASSERT_EQ(intel.error, "");
  ASSERT_EQ(motorola.error, "");
  ASSERT_EQ(intel.lines.size(), motorola.lines.size());
  // Only the header and the IFD0 offset are shown as stored; every other line is the same.
  EXPECT_EQ(intel.lines[4], "0000CH  : 49492A00    II*");
  EXPECT_EQ(motorola.lines[4], "0000CH  : 4D4D002A    MM*");
  EXPECT_EQ(intel.lines[6], "00010H  : 08000000");
  EXPECT_EQ(motorola.lines[6], "00010H  : 00000008");
  for (size_t i = 0; i < intel.lines.size(); ++i) {
    if (i != 4 && i != 6) {
      EXPECT_EQ(motorola.lines[i], intel.lines[i]) << "line " << i;
    }
  }
  // Values that fit in their entry: an inline ASCII Make, a SHORT, the ISO and the mode.
  const std::string orientation = "0002EH  : 0x0112 0x0003 0x00000001 0x00000006 " +
                                  std::string(ListedName(DirectoryKind::Ifd0, 0x0112));
  for (const std::string& line :
       {std::string("0x010F   414200   AB"), orientation,
        std::string("0x8827　　　　　　               ISO 400"),
        std::string("0x9207　　　　   　　　　　　　　測光モ－ド　スポット"),
        std::string("0x829D  0x0000001C  0x0000000A   絞り　　　28/10")}) {
    EXPECT_TRUE(Contains(motorola.lines, line)) << line;
  }
}

TEST(ExtendedAnalysis, listsTheInteropAndGpsDirectoriesAndInterpretsGps) {
  const ExtendedRun run = RunExtended(ExifJpeg(SampleOrderedTiff(true).tiff()));
  ASSERT_EQ(run.error, "");
  // TIFF header at 12: the interoperability directory at 0x12C, GPS at 0x20C.
  const std::vector<std::string> interop = {
      "", "InteropIFD", "0012CH  : 0x01",
      "0012EH  : 0x0001 0x0002 0x00000004 0x00383952 " +
          std::string(ListedName(DirectoryKind::Interop, 0x0001)),
      "0013AH  : 0x00000000"};
  const auto at = std::search(run.lines.begin(), run.lines.end(), interop.begin(), interop.end());
  EXPECT_NE(at, run.lines.end());
  EXPECT_TRUE(Contains(run.lines, "GPSIFD"));
  EXPECT_TRUE(Contains(run.lines, "0020CH  : 0x08"));

  const std::vector<std::string> gps = {
      "",
      fixture::GpsHeading(),
      "",
      "0x0002   緯度　　　33/1 51/1 5412/100   33度51分54.12秒 S   -33.86503333",
      "0x0004   経度　　　151/1 12/1 3/4   151度12分0.75秒 W   -151.20020833",
      "0x0006   高度　　　125/10   海面下 12.5m",
      "0x001D   GPS日時　2019:12:31 23:05:09.07",
  };
  const std::vector<std::string> before = fixture::WithoutDecodedSection(run.lines);
  ASSERT_GE(before.size(), gps.size());
  EXPECT_EQ(std::vector<std::string>(before.end() - gps.size(), before.end()), gps);
}

// References stored as numbers: a SHORT or LONG holds 'S', 'W' or 1 in its low bits. Read
// from the field's first byte, a Motorola file gave the number's high byte (0): north, east
// and above sea level, the opposite of its Intel twin.
TEST(ExtendedAnalysis, readsGpsReferencesStoredAsNumbersInTheFilesOrder) {
  struct Case {
    const char* claim;
    uint16_t type;
  } cases[] = {{"SHORT references", fixture::kShort}, {"LONG references", fixture::kLong}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.claim);
    std::vector<std::string> reports[2];
    for (const bool motorola : {false, true}) {
      OrderedTiff tiff(motorola);
      tiff.PutIfd(0x08, {{fixture::kGpsPointerTag, fixture::kLong, 1, 0x20}}, 0)
          .PutIfd(0x20,
                  {{0x0001, c.type, 1, 'S'},
                   {0x0002, fixture::kRational, 3, 0x80},
                   {0x0003, c.type, 1, 'W'},
                   {0x0004, fixture::kRational, 3, 0x98},
                   {0x0005, c.type, 1, 1},
                   {0x0006, fixture::kRational, 1, 0xB0}},
                  0)
          .PutRational(0x80, 33, 1)
          .PutRational(0x88, 51, 1)
          .PutRational(0x90, 0, 1)
          .PutRational(0x98, 151, 1)
          .PutRational(0xA0, 12, 1)
          .PutRational(0xA8, 0, 1)
          .PutRational(0xB0, 125, 10)
          .PadTo(0xC0);
      const ExtendedRun run = RunExtended(ExifJpeg(tiff.tiff()));
      ASSERT_EQ(run.error, "");
      reports[motorola] = run.lines;
    }
    for (const std::vector<std::string>& lines : reports) {
      EXPECT_TRUE(
          Contains(lines, "0x0002   緯度　　　33/1 51/1 0/1   33度51分0秒 S   -33.85000000"));
      EXPECT_TRUE(
          Contains(lines, "0x0004   経度　　　151/1 12/1 0/1   151度12分0秒 W   -151.20000000"));
      EXPECT_TRUE(Contains(lines, "0x0006   高度　　　125/10   海面下 12.5m"));
    }
    const std::vector<std::string> intel = fixture::WithoutDecodedSection(reports[0]);
    const std::vector<std::string> motorola = fixture::WithoutDecodedSection(reports[1]);
    ASSERT_EQ(intel.size(), motorola.size());
    EXPECT_TRUE(std::equal(intel.end() - 5, intel.end(), motorola.end() - 5));
  }
}

TEST(ExtendedAnalysis, givesTheStandardReportOfAnIntelFile) {
  const fixture::Tiff sample = fixture::SampleTiff();
  for (const Bytes& file : {ExifJpeg(sample), ExifJpeg(sample, true)}) {
    const AnalysisRun standard = Analyze(file);
    const ExtendedRun extended = RunExtended(file);
    ASSERT_EQ(standard.error, "");
    ASSERT_EQ(extended.error, "");
    EXPECT_EQ(fixture::WithoutAddedSections(extended.lines), standard.lines);
  }
}

TEST(ExtendedAnalysis, readsTheWholeSegmentPast10000Bytes) {
  // The SubIFD and its values lie past file offset 16000, beyond the standard analysis.
  for (const bool motorola : {false, true}) {
    SCOPED_TRACE(motorola ? "Motorola" : "Intel");
    OrderedTiff tiff(motorola);
    tiff.PutIfd(0x08, {{fixture::kExifPointerTag, fixture::kLong, 1, 16000}}, 0);
    tiff.PutIfd(16000,
                {{fixture::kExposureTimeTag, fixture::kRational, 1, 16100},
                 {fixture::kDateTimeOriginalTag, fixture::kAscii, 20, 16200}},
                0);
    tiff.PutRational(16100, 1, 250).PutText(16200, "2021:07:01 08:00:00");
    const Bytes file = ExifJpeg(tiff.PadTo(30000).tiff());

    const ExtendedRun run = RunExtendedFile(file);
    EXPECT_EQ(run.outcome, LoadOutcome::Analysed);
    ASSERT_EQ(run.error, "");
    EXPECT_TRUE(Contains(run.lines, "03E8CH  : 0x02"));
    EXPECT_TRUE(Contains(run.lines, "0x829A  0x00000001  0x000000FA   シャタ－　1/250"));
    EXPECT_TRUE(
        Contains(run.lines, "0x9003　　　　   　　　　　　　　撮影日　2021:07:01 08:00:00"));
  }
}

// Malformed structures: each case ends the analysis cleanly, with its last line or error.
TEST(ExtendedAnalysis, guardsAgainstMalformedDirectories) {
  struct Case {
    const char* claim;
    OrderedTiff tiff;
    std::string lastLine;  // the report's last line
    std::string error;     // the conversion error, or empty
  };
  const auto motorola = [] { return OrderedTiff(true); };
  std::vector<Case> cases;
  cases.push_back({"an IFD0 whose link points back at itself is listed once",
                   motorola().PutIfd(0x08, {{0x0112, fixture::kShort, 1, 1}}, 0x08).PadTo(64), "",
                   ""});
  cases.push_back({"a GPS pointer far beyond the data stops at its count",
                   motorola()
                       .PutIfd(0x08, {{fixture::kGpsPointerTag, fixture::kLong, 1, 0xFFFFFFF0}}, 0)
                       .PadTo(64),
                   "GPSIFD", "'0x' は整数ではありません"});
  cases.push_back({"an entry count of 65535 lists only the entries inside the data",
                   motorola().PutIfd(0x08, {}, 0, 0xFFFF).PadTo(64), "C000AH  : 0x",
                   "'0x' は整数ではありません"});
  cases.push_back({"GPS rationals with a zero denominator are shown as stored",
                   motorola()
                       .PutIfd(0x08, {{fixture::kGpsPointerTag, fixture::kLong, 1, 0x20}}, 0)
                       .PutIfd(0x20, {{0x0002, fixture::kRational, 3, 0x40}}, 0)
                       .PutRational(0x40, 35, 0)
                       .PadTo(0x60),
                   "0x0002   緯度　　　35/0 0/0 0/0", ""});
  cases.push_back({"an IFD0 past 1 GiB names its offset in full",
                   motorola().Put32(4, 0x7FFFFFF0).PadTo(64),
                   "7FFFFFFCH  : ", "'0X' は整数ではありません"});
  cases.push_back({"an IFD1 near 4 GiB names its offset in full",
                   motorola().PutIfd(0x08, {}, 0xFFFFFFF0).PadTo(64), "FFFFFFFCH  : 0x",
                   "'0x' は整数ではありません"});
  // The analysis reads at least 15000 bytes; this file's last byte, 0xD9, is IFD0's count
  // (shown at 03AA5H), so its link lies beyond the data.
  cases.push_back({"an IFD0 count cut by the end of the data",
                   motorola().Put32(4, 15001).PadTo(15000), "044D3H  : 0x",
                   "'0x' は整数ではありません"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.claim);
    const ExtendedRun run = RunExtended(ExifJpeg(c.tiff.tiff()));
    EXPECT_EQ(run.outcome, c.error.empty() ? LoadOutcome::Analysed : LoadOutcome::NothingChosen);
    EXPECT_EQ(run.error, c.error);
    ASSERT_FALSE(run.lines.empty());
    if (!c.lastLine.empty()) {
      EXPECT_EQ(fixture::WithoutDecodedSection(run.lines).back(), c.lastLine);
    }
    EXPECT_LT(run.lines.size(), 2000u);
  }
  const ExtendedRun self = RunExtended(ExifJpeg(cases[0].tiff.tiff()));
  EXPECT_TRUE(Contains(self.lines, "00014H  : IFD0と同じ"));
  const ExtendedRun cut = RunExtended(ExifJpeg(cases.back().tiff.tiff()));
  EXPECT_TRUE(Contains(cut.lines, "03AA5H  : D9"));
}

// The GPS section's lines where values are missing, short or unusual: each line shows what
// can be read, and a reference other than N, S, E or W is neither shown nor makes the
// degrees negative.
TEST(ExtendedAnalysis, interpretsIncompleteGpsValues) {
  using fixture::kAscii;
  using fixture::kRational;
  // TIFF 20 GPS directory | 100 latitude 33/1 51/1 5412/100 | 118 time 23/1 5/1 907/100
  // | 140 date "2019:12:31"
  const auto gps = [](const std::vector<fixture::Entry>& entries) {
    OrderedTiff tiff(true);
    tiff.PutIfd(0x08, {{fixture::kGpsPointerTag, fixture::kLong, 1, 0x20}}, 0);
    tiff.PutIfd(0x20, entries, 0);
    tiff.PutRational(0x100, 33, 1).PutRational(0x108, 51, 1).PutRational(0x110, 5412, 100);
    tiff.PutRational(0x118, 23, 1).PutRational(0x120, 5, 1).PutRational(0x128, 907, 100);
    tiff.PutText(0x140, "2019:12:31");
    return RunExtended(ExifJpeg(tiff.PadTo(0x150).tiff()));
  };
  struct Case {
    const char* claim;
    std::vector<fixture::Entry> entries;
    std::vector<std::string> section;  // the lines after the section's heading
  };
  const Case cases[] = {
      {"two rationals where three are needed show nothing",
       {{0x0002, kRational, 2, 0x100}},
       {"0x0002   緯度　　　"}},
      {"a reference letter other than N, S, E or W is left out",
       {{0x0001, kAscii, 2, 'X'}, {0x0002, kRational, 3, 0x100}},
       {"0x0002   緯度　　　33/1 51/1 5412/100   33度51分54.12秒   33.86503333"}},
      {"a lower-case reference is not a reference",
       {{0x0003, kAscii, 2, 'w'}, {0x0004, kRational, 3, 0x100}},
       {"0x0004   経度　　　33/1 51/1 5412/100   33度51分54.12秒   33.86503333"}},
      {"an altitude with no rational shows its label alone",
       {{0x0006, kRational, 0, 0x100}},
       {"0x0006   高度　　　"}},
      {"a date without a time", {{0x001D, kAscii, 11, 0x140}}, {"0x001D   GPS日時　2019:12:31"}},
      {"a time without a date", {{0x0007, kRational, 3, 0x118}}, {"0x0007   GPS日時　23:05:09.07"}},
      {"a date with a time of two rationals",
       {{0x0007, kRational, 2, 0x118}, {0x001D, kAscii, 11, 0x140}},
       {"0x001D   GPS日時　2019:12:31"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.claim);
    const ExtendedRun run = gps(c.entries);
    ASSERT_EQ(run.error, "");
    const std::vector<std::string> lines = fixture::WithoutDecodedSection(run.lines);
    const auto heading = std::find(lines.begin(), lines.end(), fixture::GpsHeading());
    ASSERT_NE(heading, lines.end());
    EXPECT_EQ(std::vector<std::string>(heading + 2, lines.end()), c.section);
  }
}

// What is no regular readable file is refused as a file that cannot be opened, at once: a
// folder, a pipe without a writer (never waited for), a missing name, a file without read
// permission (for an ordinary user; root reads it).
TEST(ExtendedAnalysis, refusesWhatIsNoReadableFileWithoutWaiting) {
  const TempFile temp(ExifJpeg(fixture::SampleTiff()));
  const std::string folder = temp.dir() + "/folder.jpg";
  const std::string pipe = temp.dir() + "/pipe.jpg";
  const std::string locked = temp.dir() + "/locked.jpg";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
  ASSERT_EQ(rename(temp.path().c_str(), locked.c_str()), 0);
  ASSERT_EQ(chmod(locked.c_str(), 0), 0);
  ASSERT_EQ(chmod(temp.dir().c_str(), 0755), 0);
  const auto refused = [](const std::string& path) {
    AnalysisState state;
    state.SelectedFile = path;
    TStringList report;
    report.Add("earlier");
    std::vector<uint8_t> bytes;
    return !LoadExtendedBytes(path, bytes) && bytes.empty() &&
           LoadAndAnalyzeExtendedFile(state, report).Outcome == LoadOutcome::CannotOpen &&
           report.Lines() == std::vector<std::string>{"earlier"};
  };
  for (const std::string& path : {folder, pipe, temp.dir() + "/missing.jpg"}) {
    EXPECT_TRUE(refused(path)) << path;
  }
  EXPECT_EQ(fixture::AsUnprivilegedUser([&] { return refused(locked) ? "" : std::string(locked); }),
            "");
}

// A Make value of a huge count shows its first 256 bytes, as digits and as text, so that a
// segment full of Make entries gives a report within its budget, however many directories
// (SubIFDs too) are laid over them.
TEST(ExtendedAnalysis, showsAtMost256BytesOfAValueAndKeepsTheReportInItsBudget) {
  const std::vector<std::pair<const char*, fixture::Tiff>> floods = {
      {"Make entries that show the TIFF header", fixture::MakeFloodTiff()},
      {"four directories over Make entries that show 256 'A'", fixture::OverlappingFloodTiff()},
      {"sixteen SubIFDs over Make entries of 300 bytes", fixture::SubIfdFloodTiff()}};
  for (const auto& [claim, tiff] : floods) {
    SCOPED_TRACE(claim);
    const Bytes file = ExifJpeg(tiff);
    ASSERT_EQ(file.size(), 65541u);
    const ExtendedRun run = RunExtended(file);
    ASSERT_EQ(run.error, "");
    EXPECT_LE(SavedReportBytes(run.lines), ExtendedReportBudget(int64_t(file.size())));
    const size_t longest = std::max_element(run.lines.begin(), run.lines.end(),
                                            [](const std::string& a, const std::string& b) {
                                              return a.size() < b.size();
                                            })
                               ->size();
    EXPECT_LE(longest, 6 + 3 + 2 * 256 + 3 + 256u);
  }
  // The first Make line: the digits of the TIFF header's first 256 bytes, then its text.
  const ExtendedRun flood = RunExtended(ExifJpeg(fixture::MakeFloodTiff()));
  const auto make = std::find_if(flood.lines.begin(), flood.lines.end(),
                                 [](const auto& line) { return line.rfind("0x010F   ", 0) == 0; });
  ASSERT_NE(make, flood.lines.end());
  EXPECT_EQ(make->substr(0, 9 + 28),
            "0x010F   49492A00080000005315"
            "0F010200");
  EXPECT_EQ(make->size(), 6 + 3 + 2 * 256 + 3 + 3u);
  EXPECT_EQ(make->substr(make->size() - 6), "   II*");
}

// 0-1 SOI | APP2 segments of 65535 bytes each | the Exif APP1 segment.
Bytes ExifAfterSegments(int segments) {
  Bytes file = {0xFF, 0xD8};
  for (int i = 0; i < segments; ++i) {
    file.insert(file.end(), {0xFF, 0xE2, 0xFF, 0xFF});
    file.resize(file.size() + 0xFFFD, 0);
  }
  const Bytes exif = ExifJpeg(SampleOrderedTiff(true).tiff());
  file.insert(file.end(), exif.begin() + 2, exif.end());
  return file;
}

TEST(ExtendedAnalysis, looksForTheExifSegmentWithinTheFirstMebibyte) {
  const ExtendedRun near = RunExtendedFile(ExifAfterSegments(9));
  EXPECT_EQ(near.outcome, LoadOutcome::Analysed);
  EXPECT_EQ(near.error, "");
  EXPECT_TRUE(Contains(near.lines, "0x0110   4D4F44454C2031323300   MODEL 123"));
  // Past 1 MiB the segment is not read, so no "Exif" is found.
  EXPECT_EQ(RunExtendedFile(ExifAfterSegments(17)).outcome, LoadOutcome::NotExif);
}

TEST(ExtendedAnalysis, refusesAsTheStandardLoadDoesAndNamesAMissingHeader) {
  EXPECT_EQ(RunExtended(fixture::FromHex("FFD8 FFE0 0010 4A464946 00")).outcome,
            LoadOutcome::NotExif);
  EXPECT_EQ(RunExtended(fixture::FromHex("FFD8 FFE1 000E 457869660000 4D4D2A00")).outcome,
            LoadOutcome::NotIntel);
  EXPECT_EQ(ExtendedRefusalMessage(LoadOutcome::NotIntel), "TIFF形式ではないようです");
  EXPECT_EQ(ExtendedRefusalMessage(LoadOutcome::NotExif), RefusalMessage(LoadOutcome::NotExif));
}

TEST(ExtendedAnalysis, writesDecimalsWithoutLocaleOrFloatDrift) {
  struct Case {
    uint32_t n, d;
    int places;
    const char* text;
  } cases[] = {{28047, 1000, 6, "28.047"}, {5, 1, 6, "5"}, {1, 3, 6, "0.333333"},
               {2, 3, 6, "0.666667"},      {0, 7, 6, "0"}, {4294967295u, 1, 6, "4294967295"}};
  for (const Case& c : cases) EXPECT_EQ(RationalDecimal(c.n, c.d, c.places), c.text);
  EXPECT_EQ(FixedDecimal(-3.724752777, 8), "-3.72475278");
  EXPECT_EQ(FixedDecimal(43.5, 8), "43.50000000");
}

// The offset at the start of a listing line: at least five uppercase digits, up to the
// sixteen of any 64-bit offset, those a HexImage position can stand for and those beyond.
TEST(ExtendedAnalysis, prefixesEachLineWithItsFileOffsetInHex) {
  const struct {
    int64_t offset;
    const char* prefix;
  } cases[] = {
      {0, "00000H  : "},
      {0xABCDE, "ABCDEH  : "},
      {0x3FFFFFFF, "3FFFFFFFH  : "},
      {0x40000000, "40000000H  : "},
      {0x123456789A, "123456789AH  : "},
      {INT64_MAX, "7FFFFFFFFFFFFFFFH  : "},
  };
  for (const auto& c : cases) EXPECT_EQ(OffsetLine(c.offset, "x"), std::string(c.prefix) + "x");
}

}  // namespace
