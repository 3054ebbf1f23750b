// The SubIFDs of the extended analysis (tag 0x014A): listed after IFD1, each under its own
// heading with IFD0's names, decoded in listing order and named in JSON; bounded against
// offsets beyond the data, loops and counts of any size; reached far into a TIFF file.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "AnalysisRun.h"
#include "EntryTexts.h"
#include "ExtendedLoad.h"
#include "ExtendedSections.h"
#include "JsonReport.h"
#include "OrderedTiff.h"
#include "ShiftJis.h"

using core::DirectoryKind;
using core::ListedName;
using platform::TStringList;

namespace {

using fixture::Bytes;
using fixture::kLong;
using fixture::kSubIfdsTag;
using fixture::OrderedTiff;
using fixture::SubIfdOrderedTiff;
using Json = nlohmann::json;

struct ExtendedRun {
  core::LoadOutcome outcome = core::LoadOutcome::NothingChosen;
  std::vector<std::string> lines;
  std::string error;  // the conversion error's message, or empty
  core::ExtendedStructure structure;
};

// The extended analysis of File, bytes in memory or, with a Name, a file on disk.
ExtendedRun RunExtended(const Bytes& file, const std::string& name = "") {
  ExtendedRun run;
  TStringList report;
  try {
    if (name.empty()) {
      run.outcome = core::AnalyzeExtendedMemory(file, report, &run.structure).Outcome;
    } else {
      const fixture::TempFile temp(file, name);
      core::AnalysisState state;
      state.SelectedFile = temp.path();
      run.outcome = core::LoadAndAnalyzeExtendedFile(state, report, &run.structure).Outcome;
    }
  } catch (const platform::EConvertError& e) {
    run.error = e.Message;
  }
  run.lines = report.Lines();
  return run;
}

std::string Named(const std::string& line, uint16_t tag) {
  return line + " " + std::string(ListedName(DirectoryKind::Ifd0, tag));
}

bool HasRun(const std::vector<std::string>& lines, const std::vector<std::string>& block) {
  return std::search(lines.begin(), lines.end(), block.begin(), block.end()) != lines.end();
}

size_t CountOf(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

// Between IFD1's link line and the Exif directory's heading, in either byte order, as a
// TIFF file (header at 0) and in a JPEG's Exif segment (header at 12).
TEST(SubIfd, listsEachSubIfdAfterIfd1WithIfd0Names) {
  for (const bool motorola : {false, true}) {
    for (const bool jpeg : {false, true}) {
      SCOPED_TRACE(std::string(motorola ? "Motorola" : "Intel") + (jpeg ? " JPEG" : " TIFF"));
      const OrderedTiff tiff = SubIfdOrderedTiff(motorola);
      const ExtendedRun run =
          RunExtended(jpeg ? fixture::ExifJpeg(tiff.tiff()) : tiff.tiff().bytes());
      ASSERT_EQ(run.error, "");
      ASSERT_EQ(run.outcome, core::LoadOutcome::Analysed);
      const int64_t base = jpeg ? 12 : 0;
      const auto at = [&](int64_t offset, const std::string& text) {
        return core::OffsetLine(base + offset, text);
      };
      const std::vector<std::string> block = {
          at(0x58, "0x00000000"),
          "",
          "下位IFD1",
          at(0x80, "0x03"),
          Named(at(0x82, "0x00FE 0x0004 0x00000001 0x00000000"), 0x00FE),
          Named(at(0x8E, "0x0100 0x0004 0x00000001 0x00000FA0"), 0x0100),
          Named(at(0x9A, "0x0103 0x0003 0x00000001 0x00000001"), 0x0103),
          at(0xA6, "0x00000000"),
          "",
          "下位IFD2",
          at(0xC0, "0x02"),
          Named(at(0xC2, "0x00FE 0x0004 0x00000001 0x00000001"), 0x00FE),
          Named(at(0xCE, "0x0111 0x0004 0x00000001 0x00000200"), 0x0111),
          at(0xDA, "0x00000000"),
          "",
          "SubIFD",
          at(0x100, "0x02"),
      };
      EXPECT_TRUE(HasRun(run.lines, block));

      // The decoded section follows the listing's order.
      std::vector<std::string> headings;
      for (const std::string& line : fixture::DecodedSection(run.lines)) {
        if (fixture::IsDecodedHeading(line)) headings.push_back(line);
      }
      const std::string suffix = fixture::DecodedHeadingSuffix();
      EXPECT_EQ(headings,
                (std::vector<std::string>{"IFD0" + suffix, "IFD1" + suffix, "下位IFD1" + suffix,
                                          "下位IFD2" + suffix, "SubIFD" + suffix}));
    }
  }
}

// The standard report of the same JPEG holds none of it: without the SubIFD blocks (and the
// other additions) the extended report is the standard one, line for line.
TEST(SubIfd, leavesTheStandardReportAsItIs) {
  const Bytes file = fixture::ExifJpeg(SubIfdOrderedTiff(false).tiff());
  const AnalysisRun standard = Analyze(file);
  const ExtendedRun extended = RunExtended(file);
  ASSERT_EQ(standard.error, "");
  ASSERT_EQ(extended.error, "");
  EXPECT_EQ(CountOf(standard.lines, "下位IFD1"), 0u);
  EXPECT_EQ(CountOf(extended.lines, "下位IFD1"), 1u);
  EXPECT_EQ(fixture::WithoutAddedSections(extended.lines), standard.lines);
}

TEST(SubIfd, namesEachSubIfdInJsonByItsNumber) {
  const ExtendedRun run = RunExtended(SubIfdOrderedTiff(true).tiff().bytes());
  ASSERT_EQ(run.error, "");
  core::JsonFile file;
  file.File = "subifd.tif";
  file.Structure = &run.structure;
  std::string text;
  core::AppendJsonObject(file, text);
  const Json object = Json::parse(text);
  std::vector<std::string> names;
  for (const Json& directory : object["directories"]) names.push_back(directory["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"IFD0", "IFD1", "SubIFD1", "SubIFD2", "Exif"}));
  const Json& second = object["directories"][3];
  EXPECT_EQ(second["offset"], 0xC0);
  EXPECT_EQ(second["next"], nullptr);
  ASSERT_EQ(second["entries"].size(), 2u);
  EXPECT_EQ(second["entries"][1]["tag"], 0x0111);
  EXPECT_EQ(second["entries"][1]["name"],
            platform::SjisToUtf8(std::string(ListedName(DirectoryKind::Ifd0, 0x0111))));
  EXPECT_EQ(second["entries"][1]["value"], 0x200);
}

// Malformed SubIFDs, each a change to SubIfdOrderedTiff (Motorola, TIFF offsets = file
// offsets; IFD0's 0x014A entry at 2E, its offsets at 70, SubIFD1 at 80): the analysis ends
// cleanly with the Exif directory listed, with a bounded number of SubIFD headings.
TEST(SubIfd, followsNoBadOffsetAndNoLoop) {
  struct Case {
    const char* claim;
    std::function<void(OrderedTiff&)> change;
    size_t headings;                 // SubIFD headings in the listing
    std::vector<std::string> lines;  // a run of lines the listing holds
  };
  const Case cases[] = {
      {"an offset past the end is named, not read",
       [](OrderedTiff& t) { t.Put32(0x74, 0xFFFFFF00); },
       2,
       {"下位IFD2", "FFFFFF00H  : 範囲外", ""}},
      {"an offset at IFD0 names IFD0",
       [](OrderedTiff& t) { t.Put32(0x74, 0x08); },
       2,
       {"下位IFD2", "00008H  : IFD0と同じ", ""}},
      {"an offset at the Exif directory leaves it its own listing",
       [](OrderedTiff& t) { t.Put32(0x74, 0x100); },
       2,
       {"下位IFD2", "00100H  : 0x02"}},
      {"the same offset twice names the first",
       [](OrderedTiff& t) { t.Put32(0x74, 0x80); },
       2,
       {"下位IFD2", "00080H  : 下位IFD1と同じ", ""}},
      {"a SubIFD that names itself is not followed again",
       [](OrderedTiff& t) {
         t.PutIfd(0x80, {{0x00FE, kLong, 1, 0}, {kSubIfdsTag, kLong, 1, 0x80}}, 0);
       },
       3,
       {"下位IFD3", "00080H  : 下位IFD1と同じ", ""}},
      {"a count of 0 names none", [](OrderedTiff& t) { t.Put32(0x32, 0); }, 0, {"IFD1"}},
      {"a SHORT value names none", [](OrderedTiff& t) { t.Put16(0x30, 3); }, 0, {"IFD1"}},
      {"a huge count follows the first 16",
       [](OrderedTiff& t) { t.Put32(0x32, 0xFFFFFFFF); },
       16,
       {"下位IFD16"}},
      {"a chain of 20 nested SubIFDs follows 16",
       [](OrderedTiff& t) {
         t.Put32(0x32, 1).Put32(0x36, 0x200);
         for (uint32_t k = 0; k < 20; ++k) {
           t.PutIfd(0x200 + 0x20 * k, {{kSubIfdsTag, kLong, 1, 0x220 + 0x20 * k}}, 0);
         }
         t.PadTo(0x480);
       },
       16,
       {"下位IFD16", "003E0H  : 0x01"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.claim);
    OrderedTiff tiff = SubIfdOrderedTiff(true);
    c.change(tiff);
    const ExtendedRun run = RunExtended(tiff.tiff().bytes());
    ASSERT_EQ(run.error, "");
    EXPECT_EQ(run.outcome, core::LoadOutcome::Analysed);
    const std::vector<std::string> listing = fixture::WithoutDecodedSection(run.lines);
    EXPECT_EQ(std::count_if(listing.begin(), listing.end(), fixture::IsSubIfdHeading),
              static_cast<std::ptrdiff_t>(c.headings));
    EXPECT_TRUE(HasRun(listing, c.lines));
    // The Exif directory and its interpretation follow as without SubIFDs.
    EXPECT_TRUE(HasRun(listing, {"SubIFD", "00100H  : 0x02"}));
    EXPECT_EQ(CountOf(listing, "0x829A  0x00000001  0x0000003C   シャタ－　1/60"), 1u);
    EXPECT_LT(run.lines.size(), 500u);
  }
}

// A SubIFD far beyond the other directories of a TIFF file is read from the file, with the
// value it points at: the file is read as far as its SubIFDs reach.
TEST(SubIfd, readsASubIfdFarIntoATiffFile) {
  constexpr uint32_t far = 300000;
  OrderedTiff tiff(true);
  tiff.PutIfd(0x08, {{kSubIfdsTag, kLong, 1, far}}, 0);
  tiff.PutIfd(far, {{0x0100, kLong, 1, 4000}, {0x0131, fixture::kAscii, 13, far + 0x40}}, 0);
  tiff.PutText(far + 0x40, "SOFTWARE 1.0");
  const ExtendedRun run = RunExtended(tiff.PadTo(far + 0x80).tiff().bytes(), "far.tif");
  ASSERT_EQ(run.error, "");
  ASSERT_EQ(run.outcome, core::LoadOutcome::Analysed);
  EXPECT_TRUE(HasRun(run.lines, {"下位IFD1", "493E0H  : 0x02"}));
  const std::vector<std::string> decoded = fixture::DecodedSection(run.lines);
  EXPECT_TRUE(std::any_of(decoded.begin(), decoded.end(), [](const std::string& line) {
    return line.rfind("0x0131", 0) == 0 && line.find("SOFTWARE 1.0") != std::string::npos;
  }));
}

}  // namespace
