// The tag dictionary: it knows every tag that an independent reader (exiftool, whose list
// for the corpus photographs is checked in as data/corpus_tags.txt, written by
// data/make_corpus_tags.sh) finds in the directories of the extended analysis, it tells the
// directories apart, and each of its entries is complete.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "ShiftJis.h"
#include "TagDictionary.h"
#include "TagIndex.h"

using core::DirectoryKind;
using core::FindTag;
using core::TagInfo;

namespace {

const std::map<std::string, DirectoryKind> kKinds = {
    {"Ifd0", DirectoryKind::Ifd0},       {"Ifd1", DirectoryKind::Ifd1},
    {"Exif", DirectoryKind::Exif},       {"Gps", DirectoryKind::Gps},
    {"Interop", DirectoryKind::Interop},
};

// The Shift-JIS name, to compare with a literal (which the compiler writes in Shift-JIS).
std::string NameOf(DirectoryKind Kind, uint16_t Tag) {
  const TagInfo* info = FindTag(Kind, Tag);
  return info ? info->Name : "";
}

TEST(TagDictionary, knowsEveryTagThatTheCorpusCarries) {
  std::ifstream list(std::string(CORE_TEST_DATA) + "/corpus_tags.txt");
  ASSERT_TRUE(list) << "data/corpus_tags.txt is missing";
  std::string line;
  std::string missing;
  int checked = 0;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string kind, tag, name;
    fields >> kind >> tag >> name;
    ASSERT_EQ(kKinds.count(kind), 1u) << line;
    const auto id = static_cast<uint16_t>(std::stoul(tag, nullptr, 16));
    if (FindTag(kKinds.at(kind), id) == nullptr) missing += line + "\n";
    ++checked;
  }
  EXPECT_GT(checked, 0);
  EXPECT_EQ(missing, "");
}

TEST(TagDictionary, tellsTheDirectoriesApart) {
  EXPECT_EQ(NameOf(DirectoryKind::Exif, 0x829A), "露出時間");
  EXPECT_EQ(NameOf(DirectoryKind::Ifd0, 0x010F), "画像入力機器のメーカー名");
  EXPECT_EQ(NameOf(DirectoryKind::Ifd1, 0x0201), "JPEGのSOIへのオフセット");
  // the same number means another tag in another directory
  EXPECT_EQ(NameOf(DirectoryKind::Gps, 0x0001), "北緯（N）または南緯（S）");
  EXPECT_EQ(NameOf(DirectoryKind::Interop, 0x0001), "互換性識別子");
  EXPECT_EQ(NameOf(DirectoryKind::Ifd0, 0x000B), "処理ソフトウェア");
  EXPECT_EQ(NameOf(DirectoryKind::Gps, 0x000B), "測位の信頼性");
  // an Exif tag that a camera wrote in IFD0 keeps its name; a GPS tag has none elsewhere
  EXPECT_EQ(NameOf(DirectoryKind::Ifd0, 0xA401), "個別画像処理");
  EXPECT_EQ(FindTag(DirectoryKind::Exif, 0x001D), nullptr);
  EXPECT_EQ(FindTag(DirectoryKind::Gps, 0x829A), nullptr);
  EXPECT_EQ(FindTag(DirectoryKind::Interop, 0x0112), nullptr);
  EXPECT_EQ(FindTag(DirectoryKind::Exif, 0xBEEF), nullptr);
}

TEST(TagDictionary, everyEntryHasANameTypesAndItsOwnTag) {
  for (const auto& [label, kind] : kKinds) {
    for (uint32_t tag = 0; tag <= 0xFFFF; ++tag) {
      const TagInfo* info = FindTag(kind, static_cast<uint16_t>(tag));
      if (info == nullptr) continue;
      EXPECT_EQ(info->Tag, tag) << label;
      ASSERT_NE(info->Name, nullptr) << label << " " << tag;
      ASSERT_NE(info->FieldName, nullptr) << label << " " << tag;
      const std::string name = platform::SjisToUtf8(info->Name);
      EXPECT_FALSE(name.empty()) << label << " " << tag;
      EXPECT_EQ(name.find("\xEF\xBF\xBD"), std::string::npos) << label << " " << tag;
      EXPECT_NE(info->Types, 0u) << label << " " << tag;
      EXPECT_EQ(info->Types & ~uint32_t{0x3FFE}, 0u) << "types 1-13 only: " << label << tag;
    }
  }
}

// The index made at compile time finds each row of a table by its tag, at the ends of the
// range and where blocks share low bytes, and finds nothing for any other tag.
TEST(TagIndex, findsEveryRowByItsTagAndNothingElse) {
  struct Row {
    uint16_t Tag;
  };
  static constexpr Row kRows[] = {{0x0000}, {0x0001}, {0x00FF}, {0x0100},
                                  {0x01FF}, {0xA401}, {0xFF00}, {0xFFFF}};
  static_assert(core::SortedByTag(kRows), "sorted");
  static constexpr auto kIndex = core::MakeTagIndex(kRows);
  static_assert(core::HighBytes(kRows) == 4, "four high bytes");
  std::string wrong;
  for (uint32_t tag = 0; tag <= 0xFFFF; ++tag) {
    const Row* expected = nullptr;
    for (const Row& row : kRows) {
      if (row.Tag == tag) expected = &row;
    }
    if (core::FindRow(kRows, kIndex, static_cast<uint16_t>(tag)) != expected) {
      wrong += std::to_string(tag) + " ";
    }
  }
  EXPECT_EQ(wrong, "");
}

}  // namespace
