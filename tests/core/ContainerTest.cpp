// The extended analysis of Exif data kept outside a JPEG, on crafted containers: each layout
// gives the JPEG's listing at its own offsets after its own structure lines, any JPEG name is
// read by content, malformed containers end with a message that names the element, and only
// the way to the Exif data is read.

#include <gtest/gtest.h>

#include <cstring>

#include "AnalysisRun.h"
#include "ByteWindow.h"
#include "ContainerFixture.h"
#include "ExifLocation.h"
#include "ExtendedLoad.h"
#include "OrderedTiff.h"
#include "ReportTexts.h"

using core::AnalysisState;
using core::AnalyzeExtendedMemory;
using core::ByteOrder;
using core::ByteOrderReader;
using core::ByteWindow;
using core::ContainerKind;
using core::ExifLocation;
using core::ExtendedRefusalMessage;
using core::ExtendedResult;
using core::kContainerReadCap;
using core::LoadAndAnalyzeExtendedFile;
using core::LoadAndAnalyzeExtendedSource;
using core::LoadOutcome;
using core::LocateExif;
using core::MemorySource;
using core::SniffContainer;
using platform::EConvertError;
using platform::TStringList;

namespace {

using fixture::Bytes;
using fixture::HeifLayout;

struct ContainerRun {
  ExtendedResult result;
  std::vector<std::string> lines;
  std::string error;
};

ContainerRun AnalyzeMemory(const Bytes& file) {
  ContainerRun run;
  TStringList report;
  try {
    run.result = AnalyzeExtendedMemory(file, report);
  } catch (const EConvertError& e) {
    run.error = e.Message;
  }
  run.lines = report.Lines();
  return run;
}

// The file offset of a listing line "OFFSETH  : ...", or -1.
int64_t LineOffset(const std::string& line) {
  const size_t h = line.find("H  : ");
  if (h == std::string::npos || h < 5) return -1;
  return std::stoll(line.substr(0, h), nullptr, 16);
}

// The structure lines' names: what follows the stored bytes.
std::vector<std::string> StructureNames(const std::vector<std::string>& lines) {
  std::vector<std::string> names;
  for (const std::string& line : lines) {
    if (line.empty()) break;
    const size_t bytes = line.find("H  : ") + 5;
    const size_t gap = line.find("  ", bytes);
    names.push_back(line.substr(line.find_first_not_of(' ', gap)));
  }
  return names;
}

// Expects Lines, the report of a container whose TIFF header is at file offset Base, to be
// the JPEG's report Jpeg line for line after the structure lines: listing lines at offsets
// moved by Base - 12 (the JPEG's header is at 12), every other line the same.
void ExpectJpegListingAt(const std::vector<std::string>& lines, int64_t base,
                         const std::vector<std::string>& jpeg) {
  const auto afterMarkers = [](const std::vector<std::string>& all) {
    const auto blank = std::find(all.begin(), all.end(), "");
    return std::vector<std::string>(blank, all.end());
  };
  const std::vector<std::string> ours = afterMarkers(lines), theirs = afterMarkers(jpeg);
  ASSERT_EQ(ours.size(), theirs.size());
  for (size_t i = 0; i < ours.size(); ++i) {
    const int64_t at = LineOffset(theirs[i]);
    if (at < 0) {
      EXPECT_EQ(ours[i], theirs[i]) << "line " << i;
      continue;
    }
    EXPECT_EQ(LineOffset(ours[i]), at - 12 + base) << theirs[i];
    EXPECT_EQ(ours[i].substr(ours[i].find("H  : ")), theirs[i].substr(theirs[i].find("H  : ")));
  }
}

// A small CR2: IFD0 at 0x10, after "CR" 02 00 in bytes 8-11.
Bytes Cr2Tiff() {
  fixture::OrderedTiff tiff(false);
  tiff.Put32(4, 0x10).PutBytes(8, {'C', 'R', 2, 0});
  tiff.PutIfd(0x10, {{fixture::kMakeTag, fixture::kAscii, 6, 0x40}}, 0);
  tiff.PutText(0x40, "Canon");
  return tiff.PadTo(0x50).tiff().bytes();
}

TEST(ContainerAnalysis, listsTheJpegsEntriesAfterEachContainersStructure) {
  const Bytes intel = fixture::SampleOrderedTiff(false).tiff().bytes();
  const Bytes motorola = fixture::SampleOrderedTiff(true).tiff().bytes();
  const auto heif = [&](auto change) {
    HeifLayout layout;
    change(layout);
    return fixture::Heif(motorola, layout);
  };
  const std::vector<std::string> heifNames = {"ftyp heic", "meta",      "iinf", "infe Exif",
                                              "iloc",      "iloc Exif", "Exif", "MM*"};
  struct Case {
    const char* claim;
    Bytes tiff;  // the TIFF structure inside
    Bytes file;
    ContainerKind kind;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"Intel TIFF", intel, intel, ContainerKind::Tiff, {"II* TIFF"}},
      {"Motorola TIFF", motorola, motorola, ContainerKind::Tiff, {"MM* TIFF"}},
      {"ORF, IIRO", intel, fixture::RawTiff(intel, "IIRO"), ContainerKind::Orf, {"IIRO ORF"}},
      {"ORF, IIRS", intel, fixture::RawTiff(intel, "IIRS"), ContainerKind::Orf, {"IIRS ORF"}},
      {"ORF, MMOR", motorola, fixture::RawTiff(motorola, "MMOR"), ContainerKind::Orf, {"MMOR ORF"}},
      {"RW2",
       intel,
       fixture::RawTiff(intel, std::string("IIU\0", 4)),
       ContainerKind::Rw2,
       {"IIU RW2"}},
      {"CR2", Cr2Tiff(), Cr2Tiff(), ContainerKind::Cr2, {"II* CR2"}},
      {"HEIF: iloc 1, Exif after the image", motorola, heif([](HeifLayout&) {}),
       ContainerKind::Heif, heifNames},
      {"HEIF: iloc 0, 8-byte fields, a base offset, infe 3, Exif first", motorola,
       heif([](HeifLayout& l) {
         l.ilocVersion = 0, l.offsetSize = 8, l.lengthSize = 8, l.baseSize = 4;
         l.infeVersion = 3, l.exifLast = false;
       }),
       ContainerKind::Heif, heifNames},
      {"HEIF: iloc 2, length 0 (to the end), an mdat of 64-bit size", motorola,
       heif([](HeifLayout& l) { l.ilocVersion = 2, l.lengthSize = 0, l.largeMdat = true; }),
       ContainerKind::Heif, heifNames},
      {"HEIF: the Exif item in idat", motorola, heif([](HeifLayout& l) { l.idat = true; }),
       ContainerKind::Heif, heifNames},
      {"AVIF, the TIFF header right after the offset field",
       motorola,
       heif([](HeifLayout& l) { l.brand = "avif", l.exifPrefix = 0; }),
       ContainerKind::Heif,
       {"ftyp avif", "meta", "iinf", "infe Exif", "iloc", "iloc Exif", "Exif", "MM*"}},
      {"PNG",
       intel,
       fixture::Png(intel),
       ContainerKind::Png,
       {"PNG", "IHDR", "IDAT ×2", "eXIf", "II*"}},
      {"PNG with Exif\\0\\0 first",
       intel,
       fixture::Png(intel, true),
       ContainerKind::Png,
       {"PNG", "IHDR", "IDAT ×2", "eXIf", "II*"}},
      {"WebP after an odd-sized chunk",
       intel,
       fixture::Webp(intel),
       ContainerKind::WebP,
       {"RIFF WEBP", "VP8X", "VP8 ", "EXIF", "II*"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.claim);
    const ContainerRun run = AnalyzeMemory(c.file);
    ASSERT_EQ(run.result.Outcome, LoadOutcome::Analysed) << run.result.Problem;
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.result.Container, c.kind);
    EXPECT_EQ(StructureNames(run.lines), c.names);
    // The TIFF structure is where the header line says (after the magic number, which the
    // raw variants change), and the listing follows the JPEG's.
    const int64_t base = LineOffset(run.lines[c.names.size() - 1]);
    ASSERT_GE(base, 0);
    ASSERT_LE(base + c.tiff.size(), c.file.size());
    EXPECT_EQ(std::memcmp(c.file.data() + base + 4, c.tiff.data() + 4, c.tiff.size() - 4), 0);
    const ContainerRun jpeg = AnalyzeMemory(fixture::ExifJpeg(fixture::Tiff().PutBytes(0, c.tiff)));
    ASSERT_EQ(jpeg.result.Outcome, LoadOutcome::Analysed);
    ExpectJpegListingAt(run.lines, base, jpeg.lines);
  }
}

TEST(ContainerAnalysis, readsAJpegUnderAnyNameOnlyInTheExtendedAnalysis) {
  const Bytes photo = fixture::ExifJpeg(fixture::SampleOrderedTiff(true).tiff());
  const fixture::TempFile reference(photo, "photo.jpg");
  AnalysisState state;
  state.SelectedFile = reference.path();
  TStringList expected;
  ASSERT_EQ(LoadAndAnalyzeExtendedFile(state, expected).Container, ContainerKind::Jpeg);
  for (const char* name : {"photo.jpeg", "photo.jpe", "PHOTO.JPG", "photo", "photo.heic"}) {
    SCOPED_TRACE(name);
    const fixture::TempFile file(photo, name);
    state.SelectedFile = file.path();
    TStringList report;
    EXPECT_EQ(LoadAndAnalyzeExtendedFile(state, report).Outcome, LoadOutcome::Analysed);
    EXPECT_EQ(report.Lines(), expected.Lines());
    // The standard analysis keeps its name check: only .JPG in any case passes it.
    const AnalysisRun standard = RunPath(file.path());
    const bool jpgName = std::string(name) == "PHOTO.JPG";
    EXPECT_EQ(standard.outcome, jpgName ? LoadOutcome::NotIntel : LoadOutcome::NotJpg);
  }
}

// Sets the 4 bytes at At (big-endian) of File.
Bytes WithBe32(Bytes file, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
  return file;
}

size_t Find(const Bytes& file, const std::string& text, size_t from = 0) {
  return std::search(file.begin() + from, file.end(), text.begin(), text.end()) - file.begin();
}

TEST(ContainerAnalysis, refusesMalformedContainersNamingTheElement) {
  const Bytes tiff = fixture::SampleOrderedTiff(true).tiff().bytes();
  const Bytes heic = fixture::Heif(tiff);
  const size_t meta = Find(heic, "meta") - 4, iinf = Find(heic, "iinf") - 4;
  const size_t iloc = Find(heic, "iloc") - 4, infe = Find(heic, "infe") - 4;
  // iloc v1 with 4-byte fields: 8 version, flags | 12 sizes | 14 item count | item: 16 ID
  // | 18 method | 20 reference | 22 extent count | 24 extent offset | 28 extent length.
  const size_t extentOffset = iloc + 24, extentLength = iloc + 28;
  const size_t hdlr = Find(heic, "hdlr") - 4;
  Bytes largeHdlr = WithBe32(heic, hdlr, 1);  // a 64-bit size of 9 after the type
  std::memcpy(largeHdlr.data() + hdlr + 8, "\0\0\0\0\0\0\0\x09", 8);
  Bytes cutExif = heic;
  cutExif.resize(heic.size() - 100);
  Bytes pngWithout = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  fixture::Append(pngWithout, fixture::PngChunk("IHDR", Bytes(13, 1)));
  fixture::Append(pngWithout, fixture::PngChunk("IEND", {}));
  Bytes nested = fixture::FullBox("meta", 0, fixture::Box("meta", {0, 0, 0, 0}));
  Bytes nestedFile = fixture::Box("ftyp", {'h', 'e', 'i', 'c', 0, 0, 0, 0});
  fixture::Append(nestedFile, fixture::FullBox("meta", 0, nested));
  Bytes hugeInfe = heic;  // iinf version 0: 2-byte entry count
  hugeInfe[iinf + 12] = hugeInfe[iinf + 13] = 0xFF;
  Bytes infeLoop = WithBe32(heic, infe, 0);  // an infe box "to the end" of iinf
  Bytes badSizes = heic;
  badSizes[iloc + 12] = 0x34;  // offset size 3
  Bytes cut = heic;
  cut.resize(iloc + 20);
  Bytes png = fixture::Png(tiff);
  const size_t idat = Find(png, "IDAT") - 4;
  Bytes webp = fixture::Webp(tiff);
  const size_t vp8 = Find(webp, "VP8 ");
  Bytes noExifItem = heic;
  noExifItem[Find(heic, "Exif", infe)] = 'X';
  Bytes cr3 = heic;
  std::memcpy(cr3.data() + 8, "crx ", 4);
  const Bytes tiffHeaderOffset = WithBe32(tiff, 4, 4);  // motorola: IFD0 inside the header
  Bytes noTiff = heic;
  noTiff[heic.size() - tiff.size()] = 'X';

  struct Case {
    const char* claim;
    Bytes file;
    LoadOutcome outcome;
    std::string problem;  // the start of the message, for Malformed
  };
  const auto at = [](const char* what, size_t offset) {
    char hex[32];
    std::snprintf(hex, sizeof hex, "%zX", offset);
    return std::string(what) + "（オフセット 0x" + hex + "）が壊れています：";
  };
  const Case cases[] = {
      {"a box of size 0 reaches to the end of the file: the last mdat holds the Exif item",
       WithBe32(heic, heic.size() - tiff.size() - 18, 0), LoadOutcome::Analysed, ""},
      {"a box larger than the file", WithBe32(heic, meta, 0x10000), LoadOutcome::Malformed,
       at("ボックス meta", meta) + "ファイルの終わりを越えています"},
      {"a box smaller than its header", WithBe32(heic, hdlr, 7), LoadOutcome::Malformed,
       at("ボックス hdlr", hdlr) + "大きさがヘッダーより小さくなっています"},
      {"a 64-bit size smaller than its header", largeHdlr, LoadOutcome::Malformed,
       at("ボックス hdlr", hdlr) + "大きさがヘッダーより小さくなっています"},
      {"an iloc extent past the end of the file", WithBe32(heic, extentLength, 0x7FFFFFFF),
       LoadOutcome::Malformed, at("ボックス iloc", iloc) + "ファイルの終わりを越えています"},
      {"an iloc extent offset past the end of the file", WithBe32(heic, extentOffset, 0xFFFFFFF0),
       LoadOutcome::Malformed, at("ボックス iloc", iloc)},
      {"an iloc field size of 3", badSizes, LoadOutcome::Malformed,
       at("ボックス iloc", iloc) + "意味のない値があります"},
      {"a file cut short inside iloc: the meta box reaches past its end", cut,
       LoadOutcome::Malformed, at("ボックス meta", meta) + "ファイルの終わりを越えています"},
      {"a file cut short inside the Exif item", cutExif, LoadOutcome::Malformed,
       at("ボックス iloc", iloc) + "ファイルの終わりを越えています"},
      {"an iinf entry count of 65535 with two entries", hugeInfe, LoadOutcome::Analysed, ""},
      {"an infe of size 0 takes the rest of iinf", infeLoop, LoadOutcome::NotExif, ""},
      {"a meta box inside the meta box is not searched", nestedFile, LoadOutcome::NotExif, ""},
      {"no Exif item", noExifItem, LoadOutcome::NotExif, ""},
      {"an Exif item without a TIFF header", noTiff, LoadOutcome::NotIntel, ""},
      {"an Exif item's TIFF offset beyond the item",
       WithBe32(heic, heic.size() - tiff.size() - 10, 0x1000), LoadOutcome::Malformed,
       at("Exif 項目", heic.size() - tiff.size() - 10) + "意味のない値"},
      {"a CR3 file is refused: its Exif data is three TIFF structures", cr3, LoadOutcome::Malformed,
       "CR3 ファイルの Exif は三つの別々の TIFF 構造に分かれていて"},
      {"a PNG chunk length of 0xFFFFFFFF", WithBe32(png, idat, 0xFFFFFFFF), LoadOutcome::Malformed,
       at("チャンク IDAT", idat) + "意味のない値があります"},
      {"a PNG chunk past the end", WithBe32(png, idat, 0x7FFFFFFF), LoadOutcome::Malformed,
       at("チャンク IDAT", idat) + "ファイルの終わりを越えています"},
      {"a WebP chunk size of 0xFFFFFFFF",
       [&] {
         Bytes file = webp;
         std::memset(file.data() + vp8 + 4, 0xFF, 4);
         return file;
       }(),
       LoadOutcome::Malformed, at("チャンク VP8 ", vp8) + "ファイルの終わりを越えています"},
      {"a TIFF whose IFD0 offset points into its header", tiffHeaderOffset, LoadOutcome::Malformed,
       at("TIFF ヘッダー", 0) + "IFD0 のオフセットがヘッダーの中を指しています"},
      {"a PNG without eXIf", pngWithout, LoadOutcome::NotExif, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.claim);
    const ContainerRun run = AnalyzeMemory(c.file);
    EXPECT_EQ(run.result.Outcome, c.outcome) << run.result.Problem;
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.result.Problem.substr(0, c.problem.size()), c.problem);
    if (c.outcome != LoadOutcome::Analysed) {
      EXPECT_TRUE(run.lines.empty());
    }
  }
  // The message reaches the user whole, the refusal of the standard form otherwise.
  const ContainerRun bad = AnalyzeMemory(WithBe32(heic, meta, 0x10000));
  EXPECT_EQ(ExtendedRefusalMessage(bad.result), bad.result.Problem);
  EXPECT_EQ(ExtendedRefusalMessage(AnalyzeMemory(noExifItem).result), "Exifではないようです");
}

// A source that counts what is read of it: the bytes, and the reads.
class CountingSource : public MemorySource {
 public:
  using MemorySource::MemorySource;
  bool ReadAt(int64_t Offset, int64_t Count, uint8_t* Out) const override {
    read += Count;
    ++reads;
    return MemorySource::ReadAt(Offset, Count, Out);
  }
  mutable int64_t read = 0;
  mutable int reads = 0;
};

// The HEIF file of Tiff with Image bytes of image data before its Exif item.
Bytes HeifWithImage(const Bytes& tiff, size_t image) {
  Bytes file = fixture::Heif(tiff);
  const size_t mdat = Find(file, "mdat") - 4;
  file.insert(file.begin() + mdat + 8, image, 0);
  file = WithBe32(file, mdat, Find(file, "mdat", mdat + 8) - 4 - mdat);
  const size_t extent = Find(file, "iloc") - 4 + 24;
  return WithBe32(file, extent, static_cast<uint32_t>(Find(file, "mdat", mdat + 8) + 4));
}

TEST(ContainerAnalysis, readsTheWayToTheExifDataInAsFewReadsAsItsLayoutAllows) {
  const Bytes tiff = fixture::SampleOrderedTiff(false).tiff().bytes();
  // A WebP file a little longer than the first read, its EXIF chunk at its end.
  Bytes chunks = {'W', 'E', 'B', 'P'};
  fixture::Append(chunks, fixture::RiffChunk("VP8 ", Bytes(20000, 4)));
  fixture::Append(chunks, fixture::RiffChunk("EXIF", tiff));
  Bytes webp = {'R', 'I', 'F', 'F'};
  fixture::AppendLe32(webp, static_cast<uint32_t>(chunks.size()));
  fixture::Append(webp, chunks);
  // A TIFF file of 2 MiB, its Exif directory at 1 MiB after the image data.
  fixture::OrderedTiff large = fixture::SampleOrderedTiff(true);
  large.PadTo(2 << 20);
  large.Put32(0x08 + 2 + 3 * 12 + 8, 1 << 20).PutIfd(1 << 20, {{0x9207, fixture::kShort, 1, 3}}, 0);
  const Bytes farTiff = large.tiff().bytes();
  // A HEIF file, its Exif item of 8 KiB after 1 MiB of image data.
  const Bytes paddedTiff = fixture::SampleOrderedTiff(false).PadTo(8192).tiff().bytes();
  const Bytes heic = HeifWithImage(paddedTiff, size_t{1} << 20);

  struct Case {
    const char* name;
    const Bytes& file;
    int reads;         // the first bytes, then each piece
    int64_t mostRead;  // the bytes read, at most
  };
  const Case cases[] = {
      {"WebP, read whole at once", webp, 1, static_cast<int64_t>(webp.size())},
      {"HEIF: the first bytes, then the Exif item", heic, 2,
       16384 + static_cast<int64_t>(paddedTiff.size()) + 10},
      {"TIFF: the first bytes, then on to the Exif directory", farTiff, 2, (1 << 20) + 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CountingSource source(c.file.data(), c.file.size());
    TStringList report;
    ASSERT_EQ(LoadAndAnalyzeExtendedSource(source, report).Outcome, LoadOutcome::Analysed);
    EXPECT_EQ(source.reads, c.reads);
    EXPECT_LE(source.read, c.mostRead);
    // The same report as from the whole file in memory.
    EXPECT_EQ(report.Lines(), AnalyzeMemory(c.file).lines);
  }
}

// The iloc entries of other items are passed over where the first bytes hold iloc, and read
// field by field where they do not (a file in memory): the two find the same Exif item, and
// fail alike where an entry runs past the box.
TEST(ContainerAnalysis, findsTheExifItemAfterOtherItemsWhetherItsEntriesAreHeldOrRead) {
  const Bytes tiff = fixture::SampleOrderedTiff(true).tiff().bytes();
  const auto heif = [&](int version, int index, int offset, int length, int base = 0) {
    HeifLayout layout;
    layout.ilocVersion = version;
    layout.indexSize = index;
    layout.baseSize = base;
    layout.offsetSize = offset;
    layout.lengthSize = length;
    layout.otherItems = 3;
    return fixture::Heif(tiff, layout);
  };
  const Bytes v1 = heif(1, 4, 4, 4);
  // The second item's extent count (after the sizes, count, first item and ID, method,
  // reference) made 0xFFFF: its extents run past the end of iloc.
  Bytes runsOver = v1;
  const size_t count = Find(v1, "iloc") + 4 + 4 + 2 + 2 + (2 + 2 + 2 + 2 + 3 * 12) + 2 + 2 + 2;
  runsOver[count] = runsOver[count + 1] = 0xFF;
  struct Case {
    const char* layout;
    Bytes file;
    LoadOutcome outcome;
  };
  const Case cases[] = {
      {"iloc 0", heif(0, 0, 4, 4), LoadOutcome::Analysed},
      {"iloc 1, 4-byte index", v1, LoadOutcome::Analysed},
      {"iloc 2, 8-byte index, offsets and base, no lengths", heif(2, 8, 8, 0, 8),
       LoadOutcome::Analysed},
      {"an entry of 0xFFFF extents before the Exif item's", runsOver, LoadOutcome::Malformed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    const MemorySource source(c.file.data(), c.file.size());
    TStringList report;
    const ExtendedResult held = LoadAndAnalyzeExtendedSource(source, report);
    const ContainerRun read = AnalyzeMemory(c.file);
    EXPECT_EQ(held.Outcome, c.outcome) << held.Problem;
    EXPECT_EQ(read.result.Outcome, c.outcome) << read.result.Problem;
    EXPECT_EQ(held.Problem, read.result.Problem);
    EXPECT_EQ(report.Lines(), read.lines);
  }
}

TEST(ContainerAnalysis, readsOnlyTheWayToTheExifDataWithinTheBudget) {
  const Bytes tiff = fixture::SampleOrderedTiff(false).tiff().bytes();
  // 8 MiB of image data before the Exif data: only headers are read on the way.
  Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  for (int i = 0; i < 128; ++i) fixture::Append(png, fixture::PngChunk("IDAT", Bytes(1 << 16, 7)));
  fixture::Append(png, fixture::PngChunk("eXIf", tiff));
  fixture::HeifLayout layout;
  Bytes heic = fixture::Heif(tiff, layout);
  Bytes big = heic;  // the image data grown to 8 MiB, the Exif item after it
  const size_t mdat = Find(big, "mdat") - 4;
  big.insert(big.begin() + mdat + 8, size_t{8} << 20, 0);
  big = WithBe32(big, mdat, Find(big, "mdat", mdat + 8) - 4 - mdat);
  const size_t extent = Find(big, "iloc") - 4 + 24;
  big = WithBe32(big, extent, static_cast<uint32_t>(Find(big, "mdat", mdat + 8) + 4));
  for (const Bytes* file : {&png, &big}) {
    const CountingSource source(file->data(), file->size());
    ByteWindow window(source, {});
    const ExifLocation location = LocateExif(SniffContainer(file->data(), 16), window);
    ASSERT_EQ(location.What, ExifLocation::Result::Found) << location.Problem;
    EXPECT_LT(source.read, 200 * 1024);
    EXPECT_EQ(location.Data, tiff);
  }

  // A TIFF of 6 MiB: only as far as its directories and values reach is read, not the
  // image data after them; with its Exif directory at 5 MiB, the first 4 MiB, and no more.
  fixture::OrderedTiff large = fixture::SampleOrderedTiff(true);
  large.PadTo(6 << 20);
  const Bytes near = large.tiff().bytes();
  large.Put32(0x08 + 2 + 3 * 12 + 8, 5 << 20).PutIfd(5 << 20, {{0x9207, fixture::kShort, 1, 3}}, 0);
  const Bytes far = large.tiff().bytes();
  for (const Bytes* file : {&near, &far}) {
    const CountingSource source(file->data(), file->size());
    ByteWindow window(source, Bytes(file->begin(), file->begin() + 16384));
    const ExifLocation location = LocateExif(ContainerKind::Tiff, window);
    ASSERT_EQ(location.What, ExifLocation::Result::Found);
    EXPECT_LE(source.read + 16384, kContainerReadCap);
    if (file == &near) {
      EXPECT_EQ(source.read, 0);  // the directories lie in the first bytes
      EXPECT_EQ(location.Data, Bytes(near.begin(), near.begin() + 0x2CB));  // to the GPS date
    } else {
      EXPECT_EQ(location.Data.size(), size_t{kContainerReadCap} - 1024);
    }
  }
}

TEST(ContainerAnalysis, readsFileOffsetsThroughADataOrigin) {
  const Bytes data = {1, 2, 3, 4};
  const ByteOrderReader reader(data, ByteOrder::Motorola, 0x1000);
  EXPECT_EQ(reader.Size(), 0x1004);
  EXPECT_EQ(reader.Bytes(0xFFF, 2).Size, 0u);  // before the origin: nothing
  EXPECT_EQ(reader.Bytes(0x1001, 8).Size, 3u);
  EXPECT_EQ(reader.Bytes(0x1001, 8).Data[0], 2);
  EXPECT_EQ(reader.NumberText(0x1000, 4), "0x01020304");
  EXPECT_EQ(reader.Bytes(INT64_MIN, 4).Size, 0u);
}

}  // namespace
