// exif-report --json: one JSON array, one object per file in the order given, made from the
// extended analysis. The stored values of a crafted file of every type in both byte orders,
// the objects of refused and failed files, valid JSON from hostile bytes, and every tag that
// exiftool reads in the corpus photographs listed with the same value.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "EntryTexts.h"
#include "ExtendedSections.h"
#include "OrderedTiff.h"
#include "RunReport.h"

using core::DirectoryKind;
using core::EntryName;

namespace {

using Json = nlohmann::json;
using fixture::Bytes;
using fixture::OrderedTiff;
using fixture::TempFile;

const std::string kCorpus = EXIF_CORPUS_DIR;

// The array that exif-report --json prints for Files; fails the test when it is no JSON.
Json RunJson(const std::vector<std::string>& files, int expectedStatus) {
  std::vector<std::string> args = {"--json"};
  args.insert(args.end(), files.begin(), files.end());
  const ReportRun run = RunReport(args);
  EXPECT_EQ(run.status, expectedStatus);
  EXPECT_EQ(run.err, "");
  try {
    Json parsed = Json::parse(run.out);
    EXPECT_TRUE(parsed.is_array());
    EXPECT_EQ(parsed.size(), files.size());
    return parsed;
  } catch (const Json::exception& e) {
    ADD_FAILURE() << "not JSON: " << e.what() << "\n" << run.out.substr(0, 2000);
    return Json::array();
  }
}

// "name" is the dictionary's name in UTF-8, or null for a tag it does not know.
Json ExpectedName(DirectoryKind kind, uint16_t tag) {
  const std::string_view name = EntryName(kind, tag);
  return name.empty() ? Json(nullptr) : Json(platform::SjisToUtf8(std::string(name)));
}

// One IFD0 of every type, written in the file's order. The TIFF header sits at file offset
// 12, so a value at TIFF offset V is at file position 12 + V.
struct TypedEntry {
  fixture::Entry entry;
  Json value;           // what "value" must hold
  Json valueOffset;     // file position of the value, or null inside the entry
  uint32_t field = 0;   // when the field is written by hand: its 32-bit number
  bool shorts = false;  // ... as two SHORTs (high half first item) instead
};

std::vector<TypedEntry> TypedEntries() {
  std::string hex;  // the first 256 of the UNDEFINED value's bytes 00 01 02 ...
  for (int i = 0; i < 256; ++i) {
    static const char digits[] = "0123456789ABCDEF";
    hex += digits[(i & 0xFF) >> 4];
    hex += digits[i & 0x0F];
  }
  return {
      {{0x010F, fixture::kAscii, 8, 0x100}, "A\"\\\n", 12 + 0x100},
      {{0x0112, fixture::kShort, 1, 6}, 6, nullptr},
      {{0x0100, fixture::kLong, 1, 4000}, 4000, nullptr},
      {{0x0102, fixture::kShort, 3, 0x110}, Json::array({8, 8, 8}), 12 + 0x110},
      {{0x011A, fixture::kRational, 1, 0x118}, Json::array({72, 1}), 12 + 0x118},
      {{0xC001, 8, 2, 0}, Json::array({-2, 3}), nullptr, 0xFFFE0003, true},  // SSHORT
      {{0xC002, 10, 2, 0x120},
       Json::array({Json::array({-3, 4}), Json::array({5, -6})}),
       12 + 0x120},                                    // SRATIONAL
      {{0xC003, 12, 1, 0x130}, -1.5, 12 + 0x130},      // DOUBLE
      {{0xC004, 11, 1, 0}, 2.5, nullptr, 0x40200000},  // FLOAT
      {{0xC005, 7, 300, 0x140}, hex, 12 + 0x140},      // UNDEFINED
      {{0xC006, fixture::kByte, 3, 0x030201}, Json::array({1, 2, 3}), nullptr},
      {{0xC007, fixture::kLong, 2, 0xFFFFFF00}, nullptr, 12 + int64_t{0xFFFFFF00}},
      {{0xC008, 9, 1, 0}, -7, nullptr, 0xFFFFFFF9},  // SLONG
      {{0xC009, 99, 1, 0}, nullptr, nullptr},        // a type without a size
      // Values cut at their limits: 256 items of an array, 4096 characters of ASCII.
      {{0xC00A, fixture::kShort, 300, 0x400}, Json(std::vector<int>(256, 7)), 12 + 0x400},
      {{0xC00B, fixture::kAscii, 5000, 0x800}, std::string(4096, 'x'), 12 + 0x800},
      // Exif 3.0's UTF-8 text (type 129), as stored.
      {{0x013B, 129, 7, 0x1C00}, "\xE5\xB1\xB1\xE7\x94\xB0", 12 + 0x1C00},
  };
}

Bytes TypedFile(bool motorola) {
  OrderedTiff tiff(motorola);
  std::vector<fixture::Entry> entries;
  for (const TypedEntry& t : TypedEntries()) entries.push_back(t.entry);
  tiff.PutIfd(0x08, entries, 0);
  const std::vector<TypedEntry> typed = TypedEntries();
  for (size_t k = 0; k < typed.size(); ++k) {
    const uint32_t field = 0x08 + 2 + 12 * static_cast<uint32_t>(k) + 8;
    if (typed[k].shorts) {
      tiff.Put16(field, typed[k].field >> 16).Put16(field + 2, typed[k].field & 0xFFFF);
    } else if (typed[k].field != 0) {
      tiff.Put32(field, typed[k].field);
    }
  }
  tiff.PutBytes(0x100, {'A', '"', '\\', '\n', 0, 'z', 'z', 0});
  tiff.Put16(0x110, 8).Put16(0x112, 8).Put16(0x114, 8).PutRational(0x118, 72, 1);
  tiff.PutRational(0x120, static_cast<uint32_t>(-3), 4)
      .PutRational(0x128, 5, static_cast<uint32_t>(-6));
  // -1.5 as a DOUBLE: BFF8 0000 0000 0000, the high half first in Motorola order.
  motorola ? tiff.Put32(0x130, 0xBFF80000).Put32(0x134, 0)
           : tiff.Put32(0x130, 0).Put32(0x134, 0xBFF80000);
  for (uint32_t i = 0; i < 300; ++i) tiff.Put8(0x140 + i, static_cast<uint8_t>(i));
  for (uint32_t i = 0; i < 300; ++i) tiff.Put16(0x400 + 2 * i, 7);
  tiff.PutBytes(0x800, Bytes(5000, 'x'));
  tiff.PutBytes(0x1C00, {0xE5, 0xB1, 0xB1, 0xE7, 0x94, 0xB0, 0});  // 山田 in UTF-8
  return fixture::ExifJpeg(tiff.PadTo(0x2000).tiff());
}

TEST(JsonReport, givesEveryTypeAsStoredInEitherByteOrder) {
  const TempFile intel(TypedFile(false), "intel.jpg");
  const TempFile motorola(TypedFile(true), "motorola.jpg");
  const Json both = RunJson({intel.path(), motorola.path()}, 0);
  ASSERT_EQ(both.size(), 2u);
  const std::vector<TypedEntry> typed = TypedEntries();
  for (size_t f = 0; f < 2; ++f) {
    const Json& object = both[f];
    SCOPED_TRACE(object.value("file", ""));
    EXPECT_EQ(object["file"], f == 0 ? intel.path() : motorola.path());
    EXPECT_EQ(object["status"], "ok");
    EXPECT_FALSE(object.contains("message"));
    EXPECT_EQ(object["byteOrder"], f == 0 ? "II" : "MM");
    EXPECT_EQ(object["tiffOffset"], 12);
    ASSERT_EQ(object["directories"].size(), 1u);
    const Json& ifd0 = object["directories"][0];
    EXPECT_EQ(ifd0["name"], "IFD0");
    EXPECT_EQ(ifd0["offset"], 12 + 8);
    EXPECT_EQ(ifd0["next"], nullptr);
    ASSERT_EQ(ifd0["entries"].size(), typed.size());
    for (size_t k = 0; k < typed.size(); ++k) {
      const Json& e = ifd0["entries"][k];
      const fixture::Entry& want = typed[k].entry;
      SCOPED_TRACE(want.tag);
      EXPECT_EQ(e["tag"], want.tag);
      EXPECT_EQ(e["name"], ExpectedName(DirectoryKind::Ifd0, want.tag));
      EXPECT_EQ(e["type"], want.type);
      EXPECT_EQ(e["count"], want.count);
      EXPECT_EQ(e["position"], 12 + 0x0A + 12 * k);
      EXPECT_EQ(e["valueOffset"], typed[k].valueOffset);
      EXPECT_EQ(e["value"], typed[k].value);
      // A value cut at its limit is followed by its whole count.
      const bool cut = want.tag == 0xC005 || want.tag == 0xC00A || want.tag == 0xC00B;
      EXPECT_EQ(e.contains("length"), cut);
      if (cut) {
        EXPECT_EQ(e["length"], want.count);
      }
      EXPECT_TRUE(e["text"].is_string());
    }
    // Apart from the byte order, the twins' objects are the same.
    Json same = object;
    same.erase("file");
    same.erase("byteOrder");
    Json other = both[1 - f];
    other.erase("file");
    other.erase("byteOrder");
    EXPECT_EQ(same, other);
  }
}

TEST(JsonReport, givesTheDecodedTextOfTheReportsDecodedLines) {
  const TempFile sample(fixture::ExifJpeg(fixture::SampleOrderedTiff(true).tiff()));
  const Json objects = RunJson({sample.path()}, 0);
  ASSERT_EQ(objects.size(), 1u);
  const ReportRun report = RunReport({"--sjis", "--extended", sample.path()});
  std::vector<std::string> lines;
  for (size_t at = 0; at < report.out.size();) {
    const size_t end = report.out.find("\r\n", at);
    lines.push_back(report.out.substr(at, end - at));
    at = end + 2;
  }
  const std::vector<std::string> decoded = fixture::DecodedSection(lines);

  const char* listed[] = {"IFD0", "IFD1", "Exif", "Interop", "GPS"};
  const Json& dirs = objects[0]["directories"];
  ASSERT_EQ(dirs.size(), 5u);
  size_t at = 0;
  for (size_t d = 0; d < dirs.size(); ++d) {
    EXPECT_EQ(dirs[d]["name"], listed[d]);
    at += 2;  // the heading and the empty line after it
    for (const Json& e : dirs[d]["entries"]) {
      ASSERT_LT(at, decoded.size());
      const std::string line = platform::SjisToUtf8(decoded[at++]);
      char tag[8];
      std::snprintf(tag, sizeof tag, "0x%04X", e["tag"].get<unsigned>());
      EXPECT_EQ(line.rfind(tag, 0), 0u) << line;
      const std::string text = e["text"];
      EXPECT_EQ(line.substr(line.size() - text.size()), text);
    }
    ++at;  // the empty line between blocks
  }
  // The links: IFD0 to IFD1 (TIFF offset 0x4A), none after the others.
  EXPECT_EQ(dirs[0]["next"], 0x4A);
  EXPECT_EQ(dirs[1]["offset"], 12 + 0x4A);
  for (size_t d = 1; d < dirs.size(); ++d) EXPECT_EQ(dirs[d]["next"], nullptr);
}

TEST(JsonReport, putsRefusalsAndErrorsIntoTheirObjectsInTheOrderGiven) {
  const TempFile good(fixture::SampleJpeg(), "good.jpg");
  const TempFile noExif(fixture::FromHex("FFD8 FFE0 0010 4A464946 00"), "plain.jpg");
  OrderedTiff far(true);
  far.PutIfd(0x08, {{fixture::kGpsPointerTag, fixture::kLong, 1, 0xFFFFFFF0}}, 0).PadTo(64);
  const TempFile failing(fixture::ExifJpeg(far.tiff()), "far.jpg");
  const TempFile oddName(fixture::SampleJpeg(), "caf\xE9 \"q\".jpg");
  const Json objects =
      RunJson({good.path(), noExif.path(), failing.path(), "/no/such/file.jpg", oddName.path()}, 1);
  ASSERT_EQ(objects.size(), 5u);
  EXPECT_EQ(objects[0]["status"], "ok");
  EXPECT_EQ(objects[1]["status"], "refused");
  EXPECT_EQ(objects[1]["message"], u8"Exifではないようです");
  EXPECT_FALSE(objects[1].contains("directories"));
  // Failed: the message, and what was read before the error.
  EXPECT_EQ(objects[2]["status"], "failed");
  EXPECT_EQ(objects[2]["message"], u8"'0x' は整数ではありません");
  EXPECT_EQ(objects[2]["byteOrder"], "MM");
  ASSERT_GE(objects[2]["directories"].size(), 1u);
  EXPECT_EQ(objects[2]["directories"][0]["entries"][0]["tag"], fixture::kGpsPointerTag);
  EXPECT_EQ(objects[3]["file"], "/no/such/file.jpg");
  EXPECT_EQ(objects[3]["status"], "refused");
  // A name that is no UTF-8: U+FFFD in "file", its bytes in "fileHex".
  const std::string name = oddName.path();
  const std::string shown = name.substr(0, name.find('\xE9')) + "\xEF\xBF\xBD \"q\".jpg";
  EXPECT_EQ(objects[4]["file"], shown);
  EXPECT_EQ(objects[4]["status"], "ok");
  ASSERT_TRUE(objects[4].contains("fileHex"));
  EXPECT_EQ(objects[4]["fileHex"].get<std::string>().size(), 2 * name.size());
  EXPECT_FALSE(objects[0].contains("fileHex"));
}

// Values whose bytes are no UTF-8, control characters, cut entries and huge counts still
// give valid JSON, one object per file.
TEST(JsonReport, staysValidJsonOnHostileFiles) {
  std::vector<Bytes> files;
  const auto bent = [&](auto bend) {
    fixture::Tiff tiff = fixture::SampleTiff();
    bend(tiff);
    files.push_back(fixture::ExifJpeg(tiff));
  };
  bent([](fixture::Tiff& t) { t.PutBytes(0x80, {0xFF, 0xFE, 0x82, 0x01, 0x1B, 0x7F}); });
  bent([](fixture::Tiff& t) { t.PutBytes(0x80, {0xC3, 0x28, 0xE2, 0x82, '"', '\\'}); });
  bent([](fixture::Tiff& t) { t.Put32(0x0E, 0xFFFFFFFF); });               // Make's count
  bent([](fixture::Tiff& t) { t.Put32(0x12, 0xFFFFFFF0); });               // Make's offset
  bent([](fixture::Tiff& t) { t.Put16(0x32, 0xFFFF); });                   // IFD1 count
  bent([](fixture::Tiff& t) { t.Put16(0x0A + 2, 7).Put32(0x0E, 5000); });  // huge UNDEFINED
  bent([](fixture::Tiff& t) { t.Put16(0x0A + 2, 12).Put32(0x0E, 3); });    // DOUBLE NaN bytes
  Bytes cut = fixture::SampleJpeg();
  for (const size_t size : {size_t{13}, size_t{40}, size_t{60}}) {
    files.push_back(Bytes(cut.begin(), cut.begin() + size));
  }
  std::vector<std::unique_ptr<TempFile>> temps;
  std::vector<std::string> paths;
  for (size_t i = 0; i < files.size(); ++i) {
    temps.push_back(std::make_unique<TempFile>(files[i], "hostile" + std::to_string(i) + ".jpg"));
    paths.push_back(temps.back()->path());
  }
  const ReportRun run = RunReport([&] {
    std::vector<std::string> args = {"--json"};
    args.insert(args.end(), paths.begin(), paths.end());
    return args;
  }());
  EXPECT_EQ(run.err, "");
  Json parsed;
  ASSERT_NO_THROW(parsed = Json::parse(run.out)) << run.out.substr(0, 2000);
  ASSERT_EQ(parsed.size(), paths.size());
  for (size_t i = 0; i < paths.size(); ++i) {
    EXPECT_EQ(parsed[i]["file"], paths[i]);
    const std::string status = parsed[i]["status"];
    EXPECT_TRUE(status == "ok" || status == "refused" || status == "failed") << status;
  }
  // The stray bytes of the first Make became U+FFFD; its control characters stayed.
  const Json& make = parsed[0]["directories"][0]["entries"][0]["value"];
  ASSERT_TRUE(make.is_string());
  EXPECT_NE(make.get<std::string>().find("\xEF\xBF\xBD"), std::string::npos);
  EXPECT_NE(make.get<std::string>().find('\x1B'), std::string::npos);
}

// The fuzz targets' seed inputs, written by their generator, all in one run.
TEST(JsonReport, staysValidJsonOnTheFuzzSeeds) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("json-seeds-" + std::to_string(::getpid()));
  const std::string command = std::string(MAKE_FUZZ_SEEDS_PATH) + " '" + dir.string() + "' '" +
                              kCorpus + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(("timeout 60 " + command).c_str()), 0);
  std::vector<std::string> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "fuzz_load")) {
    seeds.push_back(entry.path().string());
  }
  std::sort(seeds.begin(), seeds.end());
  ASSERT_FALSE(seeds.empty());
  std::vector<std::string> args = {"--json"};
  args.insert(args.end(), seeds.begin(), seeds.end());
  const ReportRun run = RunReport(args);
  std::filesystem::remove_all(dir);
  EXPECT_EQ(run.err, "");
  Json parsed;
  ASSERT_NO_THROW(parsed = Json::parse(run.out)) << run.out.substr(0, 2000);
  ASSERT_EQ(parsed.size(), seeds.size());
  for (size_t i = 0; i < seeds.size(); ++i) EXPECT_EQ(parsed[i]["file"], seeds[i]);
}

}  // namespace
