// The word and vector forms of the hexadecimal texts against their plain twins, and the
// plain twins against the C library, over every byte value, every length up to past the
// vector widths, every start alignment and the offsets where the number of digits changes.

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "FastFormat.h"

using core::EntryRow;
using core::FormatEntry;
using core::FormatEntryPlain;
using core::FormatHexBytes;
using core::FormatHexBytesPlain;
using core::FormatOffsetPrefix;
using core::FormatOffsetPrefixPlain;
using core::kEntryTextLength;
using core::kMaxOffsetPrefix;

namespace {

constexpr char kGuard = '#';

TEST(FormatHexBytes, writesTwoUppercaseDigitsForEveryByteValue) {
  std::vector<uint8_t> bytes(256);
  std::string expected;
  for (int b = 0; b < 256; ++b) {
    bytes[static_cast<size_t>(b)] = static_cast<uint8_t>(b);
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", b);
    expected += digits;
  }
  std::string fast(512, kGuard);
  std::string plain(512, kGuard);
  FormatHexBytes(bytes.data(), bytes.size(), fast.data());
  FormatHexBytesPlain(bytes.data(), bytes.size(), plain.data());
  EXPECT_EQ(plain, expected);
  EXPECT_EQ(fast, expected);
}

// Lengths 0 to 100 cover the 32-byte and 16-byte vector steps and every tail after them;
// starts 0 to 3 put the bytes at every alignment. Nothing is written past the digits.
TEST(FormatHexBytes, matchesThePlainFormAtEveryLengthAndAlignment) {
  std::mt19937 random(20261213);
  std::vector<uint8_t> bytes(104);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  for (size_t start = 0; start < 4; ++start) {
    for (size_t count = 0; count <= 100; ++count) {
      std::string fast(2 * count + 8, kGuard);
      std::string plain(2 * count + 8, kGuard);
      FormatHexBytes(bytes.data() + start, count, fast.data());
      FormatHexBytesPlain(bytes.data() + start, count, plain.data());
      ASSERT_EQ(fast, plain) << "start " << start << ", count " << count;
      ASSERT_EQ(plain.substr(2 * count), std::string(8, kGuard)) << count;
    }
  }
}

std::string OffsetPrefixOf(size_t (*format)(uint32_t, char*), uint32_t offset) {
  char text[kMaxOffsetPrefix];
  return std::string(text, format(offset, text));
}

// Every width from five to eight digits, the values on both sides of each change of width,
// and random values, against snprintf.
TEST(FormatOffsetPrefix, matchesThePlainFormAndTheCLibrary) {
  std::vector<uint32_t> offsets = {0, 1, 9, 10, 15, 0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu};
  for (int digits = 1; digits < 8; ++digits) {
    const uint32_t power = 1u << (4 * digits);
    for (const uint32_t offset : {power - 2, power - 1, power, power + 1})
      offsets.push_back(offset);
  }
  std::mt19937 random(7);
  for (int k = 0; k < 100000; ++k) offsets.push_back(static_cast<uint32_t>(random()) >> (k % 32));
  for (const uint32_t offset : offsets) {
    char expected[32];
    std::snprintf(expected, sizeof expected, "%05XH  : ", offset);
    ASSERT_EQ(OffsetPrefixOf(FormatOffsetPrefixPlain, offset), expected) << offset;
    ASSERT_EQ(OffsetPrefixOf(FormatOffsetPrefix, offset), expected) << offset;
  }
}

struct FormattedEntry {
  std::string text;
  EntryRow row;
};

// The entry's text and its row, written over a row that held Earlier in every field.
FormattedEntry FormatWith(void (*format)(const char*, char*, EntryRow*), const std::string& entry,
                          const std::string& earlier) {
  FormattedEntry result{std::string(kEntryTextLength + 4, kGuard),
                        EntryRow{earlier, earlier, earlier, earlier}};
  format(entry.data(), result.text.data(), &result.row);
  return result;
}

TEST(FormatEntry, reversesThePairsOfEachField) {
  const std::string entry = "0F010200060000009E000000";
  for (const auto format : {FormatEntry, FormatEntryPlain}) {
    const FormattedEntry result = FormatWith(format, entry, "");
    EXPECT_EQ(result.text, "0x010F 0x0002 0x00000006 0x0000009E ####");
    EXPECT_EQ(result.row.Tag, "0x010F");
    EXPECT_EQ(result.row.Type, "0x0002");
    EXPECT_EQ(result.row.Count, "0x00000006");
    EXPECT_EQ(result.row.Value, "0x0000009E");
  }
}

// Any bytes, over rows of every earlier field length (the fast form overwrites a field of
// the right length in place and assigns any other), and without a row.
TEST(FormatEntry, matchesThePlainFormForAnyEntryAndEarlierRow) {
  std::mt19937 random(24);
  for (int k = 0; k < 3000; ++k) {
    std::string entry(24, '\0');
    for (char& c : entry) c = static_cast<char>(k < 256 ? k + (&c - entry.data()) : random());
    for (const std::string earlier : {"", "0x", "0x1234", "0x12345678", "0x123456789ABCDEF0XYZ"}) {
      const FormattedEntry fast = FormatWith(FormatEntry, entry, earlier);
      const FormattedEntry plain = FormatWith(FormatEntryPlain, entry, earlier);
      ASSERT_EQ(fast.text, plain.text) << k;
      ASSERT_EQ(fast.row.Tag, plain.row.Tag) << k;
      ASSERT_EQ(fast.row.Type, plain.row.Type) << k;
      ASSERT_EQ(fast.row.Count, plain.row.Count) << k;
      ASSERT_EQ(fast.row.Value, plain.row.Value) << k;
    }
    std::string fast(kEntryTextLength, kGuard);
    std::string plain(kEntryTextLength, kGuard);
    FormatEntry(entry.data(), fast.data(), nullptr);
    FormatEntryPlain(entry.data(), plain.data(), nullptr);
    ASSERT_EQ(fast, plain) << k;
  }
}

}  // namespace
