#pragma once
// The pieces of JSON string escaping that the escapers of UTF-8 (JsonText) and of
// Shift-JIS text (SjisJson) share: which ASCII bytes need more than a copy, a test of eight
// bytes at once, and the escape of one ASCII byte.

#include <array>
#include <cstdint>
#include <cstring>

namespace core {

// The bytes that stand for themselves in a JSON string: ASCII from 0x20 on but '"' and '\\'.
// A table, since a byte is looked up once for each byte of every string.
inline constexpr auto kPlainAscii = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
  return plain;
}();

// The high bit of each of the eight bytes of Word (in memory order from the lowest) set
// where the byte needs more than a copy: below 0x20, '"', '\\' or from 0x80 on. A byte
// after one that needs care may be marked without need, never one before it: the first
// mark is exact.
inline uint64_t CareMask(uint64_t Word) {
  constexpr uint64_t ones = 0x0101010101010101u;
  const uint64_t quote = Word ^ (ones * '"');
  const uint64_t backslash = Word ^ (ones * '\\');
  const uint64_t below = (Word - ones * 0x20) & ~Word;
  const uint64_t quotes = (quote - ones) & ~quote;
  const uint64_t backslashes = (backslash - ones) & ~backslash;
  return (Word | below | quotes | backslashes) & (ones * 0x80);
}

// Copies the bytes at In that need no care, eight at a time, to Out while at least eight
// remain of the Size bytes; returns how many were copied. Out has room for eight more
// characters than that: all eight bytes of the last word are written, and only the plain
// ones count. Where the machine's order is not known, it stops at the first word that
// holds a byte to care for, and the caller takes the rest byte by byte.
inline size_t CopyPlain(const char* In, size_t Size, char* Out) {
  size_t at = 0;
  while (Size - at >= 8) {
    uint64_t word;
    std::memcpy(&word, In + at, 8);
    std::memcpy(Out + at, &word, 8);
    const uint64_t mask = CareMask(word);
    if (mask == 0) {
      at += 8;
      continue;
    }
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    at += static_cast<size_t>(__builtin_ctzll(mask)) / 8;
#endif
    break;
  }
  return at;
}

// Writes ASCII byte C (below 0x80) as a JSON string holds it: itself, a backslash and
// itself, a short escape or \u00XX. Out has room for 6 characters; returns the place after.
inline char* PutAsciiEscaped(unsigned char C, char* Out) {
  static constexpr char digits[] = "0123456789abcdef";
  if (kPlainAscii[C]) {
    *Out = static_cast<char>(C);
    return Out + 1;
  }
  Out[0] = '\\';
  switch (C) {
    case '"':
    case '\\':
      Out[1] = static_cast<char>(C);
      return Out + 2;
    case '\n':
      Out[1] = 'n';
      return Out + 2;
    case '\r':
      Out[1] = 'r';
      return Out + 2;
    case '\t':
      Out[1] = 't';
      return Out + 2;
    default:
      Out[1] = 'u';
      Out[2] = '0';
      Out[3] = '0';
      Out[4] = digits[C >> 4];
      Out[5] = digits[C & 0x0F];
      return Out + 6;
  }
}

}  // namespace core
