// exif-report --json against exiftool on every corpus file that the extended analysis
// reads: every tag that exiftool finds in IFD0, IFD1, the Exif, GPS and interoperability
// directories is listed in the same directory, with the value exiftool gives. exiftool's
// answers are kept in tests/data/exiftool (its generate.sh writes them), so that the test
// needs no exiftool.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "RunReport.h"
#include "TagDictionary.h"

using core::DirectoryKind;
using core::FindTag;

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

const std::string kCorpus = EXIF_CORPUS_DIR;
const std::string kExiftoolData = EXIFTOOL_DATA_DIR;

// exiftool's group of a tag and the name of that directory in the JSON.
const std::map<std::string, std::string> kDirectories = {{"IFD0", "IFD0"},
                                                         {"IFD1", "IFD1"},
                                                         {"ExifIFD", "Exif"},
                                                         {"GPS", "GPS"},
                                                         {"InteropIFD", "Interop"}};

bool Near(double a, double b) {
  return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::string TrimEnd(std::string text, const std::string& drop = " ") {
  text.erase(text.find_last_not_of(drop) + 1);
  return text;
}

std::string Unhex(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

// A stored item as one number: a [numerator, denominator] pair divided.
std::optional<double> Number(const Json& item) {
  if (item.is_number()) return item.get<double>();
  if (item.is_array() && item.size() == 2 && item[0].is_number() && item[1].is_number() &&
      item[1].get<double>() != 0) {
    return item[0].get<double>() / item[1].get<double>();
  }
  return std::nullopt;
}

std::optional<double> Sexagesimal(const Json& value) {
  if (!value.is_array() || value.size() != 3) return std::nullopt;
  double sum = 0, unit = 1;
  for (const Json& part : value) {
    const auto n = Number(part);
    if (!n) return std::nullopt;
    sum += *n / unit;
    unit *= 60;
  }
  return sum;
}

// Whether our stored Value of Tag in Directory reads as exiftool's Expected, where exiftool
// -n still converts a value: these cases name each such conversion.
bool SameValue(const std::string& directory, unsigned tag, const Json& value, const Json& expected,
               int64_t tiffOffset) {
  // Offsets of the thumbnail or strips: exiftool gives file positions.
  if (directory == "IFD1" && (tag == 0x0111 || tag == 0x0201) && value.is_number()) {
    return expected.is_number() && value.get<int64_t>() + tiffOffset == expected.get<int64_t>();
  }
  if (directory == "GPS") {
    // Latitude and longitude (also of the destination) in decimal degrees.
    if (tag == 0x0002 || tag == 0x0004 || tag == 0x0014 || tag == 0x0016) {
      const auto degrees = Sexagesimal(value);
      return degrees && expected.is_number() && Near(*degrees, expected.get<double>());
    }
    // The time stamp as HH:MM:SS.ss.
    if (tag == 0x0007 && expected.is_string()) {
      const auto seconds = Sexagesimal(value);
      int h = 0, m = 0;
      double s = 0;
      if (!seconds ||
          std::sscanf(expected.get<std::string>().c_str(), "%d:%d:%lf", &h, &m, &s) != 3)
        return false;
      return Near(*seconds * 3600, h * 3600 + m * 60 + s);
    }
  }
  // CFAPattern: exiftool gives the repeat's width and height, then the colours; the two
  // sizes are written in either byte order by cameras.
  if (directory == "Exif" && tag == 0xA302 && value.is_string() && expected.is_string()) {
    const std::string hex = value.get<std::string>();
    std::vector<unsigned> bytes;
    for (size_t k = 0; k + 1 < hex.size(); k += 2)
      bytes.push_back(std::stoul(hex.substr(k, 2), nullptr, 16));
    std::istringstream numbers(expected.get<std::string>());
    std::vector<unsigned> want;
    for (unsigned n; numbers >> n;) want.push_back(n);
    if (bytes.size() < 4 || want.size() != bytes.size() - 2) return false;
    const bool sizes =
        (want[0] == bytes[0] * 256 + bytes[1] && want[1] == bytes[2] * 256 + bytes[3]) ||
        (want[0] == bytes[1] * 256 + bytes[0] && want[1] == bytes[3] * 256 + bytes[2]);
    return sizes && std::equal(want.begin() + 2, want.end(), bytes.begin() + 4);
  }
  // A rational with a zero denominator.
  if (value.is_array() && value.size() == 2 && value[1] == 0 && expected.is_string()) {
    return expected == "undef" || expected == "inf" || expected == "-inf";
  }
  // APEX values: shutter speed as a time, aperture and largest aperture as an f-number.
  if (directory == "Exif" && (tag == 0x9201 || tag == 0x9202 || tag == 0x9205)) {
    const auto apex = Number(value);
    if (!apex) return false;
    const double converted = tag == 0x9201 ? std::pow(2.0, -*apex) : std::pow(2.0, *apex / 2);
    const double want =
        expected.is_number() ? expected.get<double>() : std::stod(expected.get<std::string>());
    return Near(converted, want);
  }
  if (value.is_string() && expected.is_number()) {
    // ASCII digits, which exiftool gives as a number; or an UNDEFINED byte or digits.
    const std::string text = value.get<std::string>();
    const double want = expected.get<double>();
    if (text.size() == 2 && std::stoi(text, nullptr, 16) == want) return true;
    for (const std::string& candidate : {text, Unhex(text)}) {
      try {
        if (Near(std::stod(candidate), want)) return true;
      } catch (const std::exception&) {
      }
    }
    return false;
  }
  if (value.is_string() && expected.is_string()) {
    const std::string text = value.get<std::string>(), want = expected.get<std::string>();
    if (TrimEnd(text) == TrimEnd(want)) return true;
    // UNDEFINED: the bytes as text, as numbers, or a comment after its 8-byte charset code.
    const std::string bytes = Unhex(text);
    if (TrimEnd(bytes, std::string(" \0", 2)) == TrimEnd(want)) return true;
    std::string numbers;
    for (const unsigned char c : bytes) numbers += (numbers.empty() ? "" : " ") + std::to_string(c);
    if (numbers == want) return true;
    return bytes.size() >= 8 && TrimEnd(bytes.substr(8), std::string(" \0", 2)) == TrimEnd(want);
  }
  if (value.is_number() && expected.is_number())
    return Near(value.get<double>(), expected.get<double>());
  if (value.is_array() && expected.is_number() && value.size() == 2) {
    const auto n = Number(value);
    return n && Near(*n, expected.get<double>());
  }
  if (value.is_array() && expected.is_string()) {
    // Several numbers, separated by spaces; or the Windows text tags of IFD0 (UTF-16LE).
    const std::vector<std::string> words = Words(expected.get<std::string>());
    if (directory == "IFD0" && tag >= 0x9C9B && tag <= 0x9C9F) {
      std::string text;
      for (size_t i = 0; i + 1 < value.size(); i += 2) {
        const int unit = value[i].get<int>() | value[i + 1].get<int>() << 8;
        if (unit == 0) break;
        if (unit < 0x80) text += static_cast<char>(unit);
      }
      return text == expected.get<std::string>();
    }
    if (words.size() != value.size()) return false;
    for (size_t i = 0; i < words.size(); ++i) {
      const auto n = Number(value[i]);
      if (!n || !Near(*n, std::stod(words[i]))) return false;
    }
    return true;
  }
  return false;
}

struct Photo {
  std::string file;  // path in the corpus
  Json exiftool;     // exiftool's object
};

std::vector<Photo> Photos() {
  std::vector<Photo> photos;
  for (const auto& entry : fs::recursive_directory_iterator(kExiftoolData)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const Json answers = Json::parse(in);
    // "extended/iphone-6.jpg.json" holds the answers for "extended/iphone-6.jpg".
    const std::string relative = fs::relative(entry.path(), kExiftoolData).replace_extension("");
    if (!fs::exists(kCorpus + "/" + relative)) continue;
    photos.push_back({kCorpus + "/" + relative, answers.at(0)});
  }
  std::sort(photos.begin(), photos.end(),
            [](const Photo& a, const Photo& b) { return a.file < b.file; });
  return photos;
}

class JsonExiftool : public ::testing::Test {
 protected:
  void SetUp() override {
    photos_ = Photos();
    if (photos_.empty()) GTEST_SKIP() << "no corpus at " << kCorpus;
    std::vector<std::string> args = {"--json"};
    for (const Photo& photo : photos_) args.push_back(photo.file);
    const ReportRun run = RunReport(args);
    ASSERT_NO_THROW(objects_ = Json::parse(run.out));
    ASSERT_EQ(objects_.size(), photos_.size());
  }

  // Calls Check(photo, directory name, tag, exiftool's name and value, our entry or null)
  // for every tag that exiftool reads in a photograph that was analysed.
  template <typename Check>
  void ForEachTag(Check check) const {
    for (size_t i = 0; i < photos_.size(); ++i) {
      const Json& object = objects_[i];
      if (object["status"] != "ok") {
        // Only a JPEG without Exif may be refused; the files of other containers are
        // compared once the analysis reads them.
        const std::string& file = photos_[i].file;
        const bool jpeg = file.size() > 4 && (file.compare(file.size() - 4, 4, ".jpg") == 0 ||
                                              file.compare(file.size() - 4, 4, ".JPG") == 0);
        for (const auto& item : photos_[i].exiftool.items()) {
          if (jpeg) {
            EXPECT_EQ(item.key().rfind("IFD0:", 0), std::string::npos) << file;
          }
        }
        continue;
      }
      std::map<std::pair<std::string, unsigned>, const Json*> entries;
      for (const Json& dir : object["directories"]) {
        for (const Json& entry : dir["entries"]) {
          // The first entry of a tag, as exiftool reads it.
          entries.emplace(std::make_pair(dir["name"].template get<std::string>(),
                                         entry["tag"].template get<unsigned>()),
                          &entry);
        }
      }
      for (const auto& [key, answer] : photos_[i].exiftool.items()) {
        const size_t colon = key.find(':');
        if (colon == std::string::npos || !answer.is_object() || !answer["id"].is_number())
          continue;
        const auto directory = kDirectories.find(key.substr(0, colon));
        if (directory == kDirectories.end()) continue;
        const unsigned tag = answer["id"].template get<unsigned>();
        const auto found = entries.find({directory->second, tag});
        check(photos_[i].file, object, directory->second, tag, key, answer["val"],
              found == entries.end() ? nullptr : found->second);
      }
    }
  }

  std::vector<Photo> photos_;
  Json objects_;
};

TEST_F(JsonExiftool, listsEveryTagWithExiftoolsValue) {
  int compared = 0;
  ForEachTag([&](const std::string& file, const Json& object, const std::string& directory,
                 unsigned tag, const std::string& key, const Json& expected, const Json* entry) {
    SCOPED_TRACE(file + " " + key);
    ASSERT_NE(entry, nullptr) << "not listed";
    // exiftool shows binary data only by its size.
    if (expected.is_string() && expected.get<std::string>().rfind("(Binary data", 0) == 0) return;
    ++compared;
    EXPECT_TRUE(
        SameValue(directory, tag, (*entry)["value"], expected, object["tiffOffset"].get<int64_t>()))
        << "ours " << (*entry)["value"].dump() << ", exiftool " << expected.dump();
  });
  EXPECT_GT(compared, 0);
}

TEST_F(JsonExiftool, namesEveryTagThatExiftoolKnows) {
  // Until the dictionary holds the tags, there is nothing to compare with.
  if (FindTag(DirectoryKind::Ifd0, 0x010F) == nullptr) GTEST_SKIP() << "the dictionary is empty";
  ForEachTag([&](const std::string& file, const Json&, const std::string&, unsigned,
                 const std::string& key, const Json&, const Json* entry) {
    SCOPED_TRACE(file + " " + key);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE((*entry)["name"].is_string()) << "no name";
  });
}

}  // namespace
