// The JSON object of a file and the pieces that write it: the object is the same whether
// the extended listing writes the report's lines or only walks the directories (failing
// where the report fails), Shift-JIS text becomes the JSON string that converting and
// escaping give, and numbers read as the library writes them.

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "Exceptions.h"
#include "ExifFixture.h"
#include "ExtendedLoad.h"
#include "JsonBuffer.h"
#include "JsonReport.h"
#include "JsonText.h"
#include "OrderedTiff.h"
#include "ShiftJis.h"
#include "SjisJson.h"
#include "Strings.h"

using core::AnalyzeExtendedMemory;
using core::AppendJsonObject;
using core::ExtendedStructure;
using core::JsonFile;
using core::JsonStatus;
using core::LoadOutcome;
using fixture::Bytes;

namespace {

// The object of Bytes as exif-report --json writes it, the listing writing its lines or not.
std::string ObjectOf(const Bytes& bytes, bool walkOnly) {
  platform::TStringList lines;
  platform::TDiscardedStrings none;
  ExtendedStructure structure;
  structure.WalkOnly = walkOnly;
  JsonFile json;
  json.File = "file.jpg";
  json.Structure = &structure;
  try {
    const LoadOutcome outcome =
        AnalyzeExtendedMemory(bytes, walkOnly ? static_cast<platform::TStrings&>(none) : lines,
                              &structure)
            .Outcome;
    if (outcome != LoadOutcome::Analysed) {
      json.Status = JsonStatus::Refused;
      json.Structure = nullptr;
    }
  } catch (const platform::EConvertError& error) {
    json.Status = JsonStatus::Failed;
    json.Message = error.Message;
  }
  json.Container = structure.Container;
  std::string out;
  AppendJsonObject(json, out);
  return out;
}

// The corpus photographs, crafted files bent where the listing or the interpretation
// converts a field, and the sample with bytes changed at random places (a fixed sequence):
// the walk alone must give every object, those of the files that fail included.
TEST(JsonObject, isTheSameWhetherTheListingWritesLinesOrNot) {
  std::vector<Bytes> files;
  const std::filesystem::path corpus = EXIF_CORPUS_DIR;
  if (std::filesystem::is_directory(corpus)) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
      if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  const auto bent = [&](auto bend) {
    fixture::Tiff tiff = fixture::SampleTiff();
    bend(tiff);
    files.push_back(fixture::ExifJpeg(tiff));
  };
  bent([](fixture::Tiff& t) { t.Put32(0xB0 + 2 + 8, 0xFFFFFFF0); });       // ExposureTime far away
  bent([](fixture::Tiff& t) { t.Put32(0x08 + 2 + 24 + 8, 0xFFFFFFF0); });  // SubIFD far away
  bent([](fixture::Tiff& t) { t.Put16(0x32, 0xFFFF); });                   // IFD1 count
  bent([](fixture::Tiff& t) { t.Put16(0x08, 0xFFFF); });      // IFD0 count: its last entry cut
  bent([](fixture::Tiff& t) { t.Put32(0x0E, 0xFFFFFFFF); });  // Make's count
  fixture::OrderedTiff far(true);
  far.PutIfd(0x08, {{fixture::kGpsPointerTag, fixture::kLong, 1, 0xFFFFFFF0}}, 0).PadTo(64);
  files.push_back(fixture::ExifJpeg(far.tiff()));
  files.push_back(fixture::ExifJpeg(fixture::SampleOrderedTiff(true).tiff()));
  const Bytes sample = fixture::SampleJpeg();
  uint32_t random = 12345;
  const auto next = [&] { return random = random * 1103515245u + 12345u; };
  for (int variant = 0; variant < 300; ++variant) {
    Bytes changed = sample;
    for (int k = 0; k < 1 + variant % 6; ++k) {
      changed[12 + (next() >> 8) % (changed.size() - 12)] = static_cast<uint8_t>(next() >> 16);
    }
    files.push_back(changed);
  }

  int failed = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string withLines = ObjectOf(files[i], false);
    ASSERT_EQ(ObjectOf(files[i], true), withLines);
    if (withLines.find("\"status\":\"failed\"") != std::string::npos) ++failed;
  }
  // Some of them stop at a field that does not convert: the walk must fail there too.
  EXPECT_GT(failed, 3);
}

// Every character of the code page, every pair of bytes and the bytes that are none, with
// ASCII to escape around them: the text of converting and then escaping.
TEST(JsonObject, writesShiftJisAsConvertingAndEscapingDo) {
  const auto expected = [](const std::string& sjis) {
    std::string json;
    core::AppendJsonEscaped(platform::SjisToUtf8(sjis), json);
    return json;
  };
  const auto written = [](const std::string& sjis) {
    std::string json(core::kMaxSjisJsonBytes * sjis.size(), '\0');
    json.resize(core::PutSjisAsJson(sjis, json.data()) - json.data());
    return json;
  };
  std::vector<std::string> texts;
  for (int first = 0; first < 256; ++first) {
    texts.push_back(std::string(1, static_cast<char>(first)));
    for (int second = 0; second < 256; ++second) {
      texts.push_back({static_cast<char>(first), static_cast<char>(second)});
    }
    // A lead byte before a pair, and a pair cut by the end of the text.
    texts.push_back({static_cast<char>(first), '\x82', '\xA0'});
    texts.push_back({'\x82', '\xA0', static_cast<char>(first)});
  }
  texts.push_back("72 \x89\xe6\x91\x66/\x92\x50\x88\xca plain text of more than a word");
  texts.push_back("\"quoted\" back\\slash\ttab\x01\x1f\x7f and a long run of plain ASCII");
  texts.push_back("\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8\x82\xa9\x82\xab\x82\xad\x82\xaf");
  for (const std::string& text : texts) {
    ASSERT_EQ(written(text), expected(text)) << platform::SjisToUtf8(text);
  }
}

// The eight-byte steps of the escaper stop at the right byte wherever in a word it stands.
TEST(JsonObject, escapesACharacterAtEveryPlaceOfAWord) {
  const std::string specials[] = {"\"",   "\\",   "\n",       "\x01",        "\x1f",
                                  "\x7f", "\x80", "\xC3\xA9", "\xE3\x81\x82"};
  for (const std::string& special : specials) {
    std::string alone;
    core::AppendJsonEscaped(special, alone);
    for (size_t at = 0; at < 20; ++at) {
      const std::string text = std::string(at, 'a') + special + std::string(19 - at, 'b');
      std::string out;
      core::AppendJsonEscaped(text, out);
      EXPECT_EQ(out, std::string(at, 'a') + alone + std::string(19 - at, 'b')) << at;
    }
  }
}

TEST(JsonObject, writesNumbersAsTheLibraryDoes) {
  const uint64_t unsignedCases[] = {0,
                                    9,
                                    10,
                                    99,
                                    100,
                                    999,
                                    1000,
                                    65535,
                                    99999,
                                    100000,
                                    999999,
                                    1000000,
                                    9999999,
                                    10000000,
                                    99999999,
                                    100000000,
                                    999999999,
                                    1000000000,
                                    4294967295u,
                                    4294967296u,
                                    1u << 31,
                                    123456789,
                                    std::numeric_limits<uint64_t>::max()};
  for (const uint64_t value : unsignedCases) {
    char want[24], got[24];
    const std::string expected(want, std::to_chars(want, want + sizeof want, value).ptr);
    EXPECT_EQ(std::string(got, core::PutUnsigned(got, value)), expected);
  }
  const int64_t signedCases[] = {0,
                                 -1,
                                 -9,
                                 -10,
                                 4294967295LL,
                                 -4294967296LL,
                                 std::numeric_limits<int32_t>::min(),
                                 std::numeric_limits<int64_t>::min(),
                                 std::numeric_limits<int64_t>::max()};
  for (const int64_t value : signedCases) {
    char want[24], got[24];
    const std::string expected(want, std::to_chars(want, want + sizeof want, value).ptr);
    EXPECT_EQ(std::string(got, core::PutSigned(got, value)), expected);
  }
}

}  // namespace
