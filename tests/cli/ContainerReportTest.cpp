// exif-report --extended on files that keep their Exif data outside a JPEG: every file of the
// corpus's formats/ folder is analysed to its end, its structure lines name the right bytes
// of the file, and its values agree with exiftool -a -G1 -n (IFD0 and ExifIFD values), noted
// here as data. The standard analysis refuses them all, as it refuses any name but .JPG.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ContainerFixture.h"
#include "ExtendedSections.h"
#include "OrderedTiff.h"
#include "PhotoValues.h"
#include "RunReport.h"

namespace {

const std::string kFormats = std::string(EXIF_CORPUS_DIR) + "/formats";

struct FormatFile {
  fixture::Photo values;
  std::vector<std::string> names;  // the names of the structure lines, in order
};

const FormatFile kFiles[] = {
    {{"iphone-11-pro.heic", "Apple", "iPhone 11 Pro", 0.002028397566, 1.8, 32,
      "2020:05:04 18:39:11", fixture::kMulti, std::nullopt},
     {"ftyp heic", "meta", "iinf", "infe Exif", "iloc", "iloc Exif", "Exif", "MM*"}},
    {{"canon-eos-70d.avif", "Canon", "Canon EOS 70D", 0.01666666667, 3.2, 400,
      "2015:10:11 14:41:44", fixture::kMulti, std::nullopt},
     {"ftyp avif", "meta", "iloc", "iloc Exif", "iinf", "infe Exif", "Exif", "II*"}},
    {{"canon-eos-5d.tif", "Canon", "Canon EOS 5D", 0.01, 13, 400, "2008:07:14 23:12:10",
      fixture::kMulti, std::nullopt},
     {"MM* TIFF"}},
    // The ISO speed that exiftool shows for this camera comes from its maker note.
    {{"nikon-d1x.webp", "NIKON CORPORATION", "NIKON D1X", 0.0125, 4.8, std::nullopt,
      "2003:08:06 18:04:34", fixture::kMulti, std::nullopt},
     {"RIFF WEBP", "VP8X", "VP8 ", "EXIF", "II*"}},
    // Its Exif data holds a copyright, software and description only.
    {{"sample.png", "<none>", "<none>", std::nullopt, std::nullopt, std::nullopt, nullptr, nullptr,
      std::nullopt},
     {"PNG", "IHDR", "gAMA", "cHRM", "PLTE", "bKGD", "tIME", "IDAT", "eXIf", "II*"}},
};

// A structure line "OFFSETH  : HEX    NAME".
struct StructureLine {
  int64_t offset = -1;
  std::string hex;
  std::string name;
};

StructureLine Parse(const std::string& line) {
  StructureLine parsed;
  const size_t h = line.find("H  : ");
  if (h == std::string::npos) return parsed;
  parsed.offset = std::stoll(line.substr(0, h), nullptr, 16);
  const size_t hexStart = h + 5;
  const size_t hexEnd = line.find(' ', hexStart);
  parsed.hex = line.substr(hexStart, hexEnd - hexStart);
  if (hexEnd != std::string::npos) parsed.name = line.substr(line.find_first_not_of(' ', hexEnd));
  return parsed;
}

std::string HexAt(const std::string& file, int64_t offset, size_t count) {
  static const char digits[] = "0123456789ABCDEF";
  std::string hex;
  for (size_t i = 0; i < count && offset + i < file.size(); ++i) {
    const auto byte = static_cast<unsigned char>(file[offset + i]);
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  return hex;
}

class ContainerReport : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory(kFormats)) GTEST_SKIP() << "no corpus at " << kFormats;
  }
};

TEST_F(ContainerReport, readsEveryFormatToItsEndWithStructureLinesThatMatchItsBytes) {
  for (const FormatFile& format : kFiles) {
    const std::string path = kFormats + "/" + format.values.file;
    SCOPED_TRACE(path);
    const ReportRun run = RunReport({"--sjis", "-x", path});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = SjisLines(run.out);
    const std::string bytes = ReadWholeFile(path);

    // The structure lines come before the first empty line.
    std::vector<StructureLine> structure;
    for (const std::string& line : lines) {
      if (line.empty()) break;
      structure.push_back(Parse(line));
    }
    std::vector<std::string> names;
    for (const StructureLine& line : structure) {
      names.push_back(line.name);
      EXPECT_EQ(line.hex, HexAt(bytes, line.offset, line.hex.size() / 2)) << line.name;
    }
    EXPECT_EQ(names, format.names);
    // The TIFF header line is the last; IFD0's offset follows it, counted in the file.
    const StructureLine& header = structure.back();
    ASSERT_GE(lines.size(), structure.size() + 2);
    EXPECT_EQ(Parse(lines[structure.size() + 1]).offset, header.offset + 4);
    // Where a field says where the TIFF header is, the header is there.
    if (structure.size() >= 2 && structure[structure.size() - 2].name == "Exif") {
      const StructureLine& exif = structure[structure.size() - 2];
      EXPECT_EQ(header.offset, exif.offset + 4 + std::stoll(exif.hex, nullptr, 16));
    } else if (structure.size() >= 2) {
      EXPECT_EQ(header.offset, structure[structure.size() - 2].offset + 8);  // a chunk's data
    }
    // The decoded section repeats each tag at the start of a line: read the parts before it.
    fixture::ExpectPhotoValues(fixture::WithoutDecodedSection(lines), format.values);
  }
}

TEST_F(ContainerReport, leavesTheStandardAnalysisAsItWas) {
  // Without the option every file is refused for its name, as before.
  for (const FormatFile& format : kFiles) {
    const std::string path = kFormats + "/" + format.values.file;
    const ReportRun run = RunReport({path});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, path + u8": ＪＰＧ　ファイルではないようです\n");
  }
}

TEST(ContainerRefusal, namesTheBrokenElementOnStderrAndGoesOnWithTheNextFile) {
  const fixture::Bytes heic = fixture::Heif(fixture::SampleOrderedTiff(true).tiff().bytes());
  const fixture::TempFile cut(fixture::Bytes(heic.begin(), heic.begin() + 100), "cut.heic");
  const fixture::TempFile whole(heic, "whole.heic");
  const ReportRun run = RunReport({"-x", cut.path(), whole.path(), ""});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(
      run.err,
      cut.path() +
          u8": ボックス meta（オフセット 0x18）が壊れています：ファイルの終わりを越えています\n" +
          u8": ファイルを開けませんでした\n");
  EXPECT_EQ(run.out.find("==> " + whole.path() + " <==\n00000H  : "), 0u);
}

}  // namespace
