#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <string>

#include "ShiftJis.h"

using platform::IsAscii;
using platform::SjisCharacterAsUtf8;
using platform::SjisToUtf8;
using platform::Utf8ToSjis;

namespace {

TEST(SystemTexts, compileToExactShiftJis) {
  EXPECT_EQ(std::string("デ－タが無いようです"),
            "\x83\x66\x81\x7C\x83\x5E\x82\xAA\x96\xB3\x82\xA2\x82\xE6\x82\xA4\x82\xC5\x82\xB7");
  EXPECT_EQ(std::string("ＪＰＧ　"), "\x82\x69\x82\x6F\x82\x66\x81\x40");
}

TEST(SjisToUtf8, convertsForDisplay) {
  EXPECT_EQ(SjisToUtf8("\x83\x66\x81\x7C\x83\x5E"), u8"デ－タ");
  EXPECT_EQ(SjisToUtf8("ABC\\~"), "ABC\\~");
  EXPECT_EQ(Utf8ToSjis(u8"測光モ－ド"), std::string("測光モ－ド"));
}

TEST(SjisToUtf8, showsInvalidBytesAsReplacementCharacters) {
  EXPECT_EQ(SjisToUtf8("A\x81"), "A\xEF\xBF\xBD");
  EXPECT_EQ(SjisToUtf8(std::string("A\0B", 3)), std::string("A\0B", 3));
}

// The text converted by iconv in one go, each byte that does not convert replaced and
// skipped: what SjisToUtf8 gives, from the UTF-8 it keeps of each character it met.
std::string ConvertedWhole(const std::string& Sjis) {
  const iconv_t cd = iconv_open("UTF-8", "CP932");
  std::string out;
  char* src = const_cast<char*>(Sjis.data());
  size_t srcLeft = Sjis.size();
  while (srcLeft > 0) {
    char buffer[256];
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
      out += "\xEF\xBF\xBD";
      ++src;
      --srcLeft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

// Every pair of bytes, amid ASCII and at the end of the text, twice: when first met and
// from what was kept.
TEST(SjisToUtf8, givesWhatConvertingTheWholeTextGives) {
  for (int pass = 0; pass < 2; ++pass) {
    for (int first = 0; first <= 0xFF; ++first) {
      std::string texts;
      for (int second = 0; second <= 0xFF; ++second) {
        const char a = static_cast<char>(first);
        const char b = static_cast<char>(second);
        const std::string text = {'A', a, b, 'x', b, a, a, b, a};
        ASSERT_EQ(SjisToUtf8(text), ConvertedWhole(text)) << std::hex << first << " " << second;
        texts += text;
      }
      ASSERT_EQ(SjisToUtf8(texts), ConvertedWhole(texts)) << std::hex << first;
    }
  }
}

// The first character alone: a pair, a single byte, and a lead byte whose pair is cut off or
// does not convert, which stands alone as the substitute.
TEST(SjisCharacterAsUtf8, givesTheFirstCharacterAndItsBytes) {
  const struct {
    std::string Sjis;
    std::string Utf8;
    size_t Consumed;
  } cases[] = {
      {"\x83\x66\x81\x7C", u8"デ", 2},
      {"A\x83\x66", "A", 1},
      {"\x83", "\xEF\xBF\xBD", 1},
      {"\x81\x0A", "\xEF\xBF\xBD", 1},
  };
  for (const auto& c : cases) {
    size_t consumed = 0;
    EXPECT_EQ(std::string(SjisCharacterAsUtf8(c.Sjis, consumed)), c.Utf8) << c.Sjis;
    EXPECT_EQ(consumed, c.Consumed) << c.Sjis;
  }
}

TEST(IsAscii, holdsForBytesBelow0x80Only) {
  EXPECT_TRUE(IsAscii(""));
  EXPECT_TRUE(IsAscii(std::string("A\0\r\n\x7F", 5)));
  EXPECT_FALSE(IsAscii("ABC\x80"));
  EXPECT_FALSE(IsAscii("\xFF"));
  EXPECT_FALSE(IsAscii("あ"));
}

}  // namespace
