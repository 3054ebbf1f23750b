#include "FastFormat.h"

#include <cstring>
#include <string>

#include "HexDigits.h"

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

using platform::kHexDigits;

namespace core {

namespace {

// The word forms put a text together in 64-bit words, character I in byte I of the word,
// and store it a word at a time: a text written a byte at a time and then copied in wider
// pieces makes the processor wait for the bytes to reach its cache. Character I is byte I
// only on a little-endian processor; any other takes the plain forms.
constexpr bool kLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// The two uppercase digits of every byte value, "00" to "FF".
struct HexPairs {
  char digits[512];
  constexpr HexPairs() : digits() {
    for (int byte = 0; byte < 256; ++byte) {
      digits[2 * byte] = kHexDigits[byte >> 4];
      digits[2 * byte + 1] = kHexDigits[byte & 0x0F];
    }
  }
};
constexpr HexPairs kHexPairs;

#if defined(__x86_64__)
// The digits of the first bytes, 32 at a time, on a processor with AVX2; returns how many
// bytes it converted. Each nibble picks its digit from a table of the sixteen, then the
// high and low digits are interleaved, which AVX2 does within each 16-byte half.
[[gnu::target("avx2")]] size_t FormatHexBytesAvx2(const uint8_t* In, size_t Count, char* Out) {
  const __m256i table = _mm256_setr_epi8('0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B',
                                         'C', 'D', 'E', 'F', '0', '1', '2', '3', '4', '5', '6', '7',
                                         '8', '9', 'A', 'B', 'C', 'D', 'E', 'F');
  const __m256i low4 = _mm256_set1_epi8(0x0F);
  size_t i = 0;
  for (; i + 32 <= Count; i += 32) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(In + i));
    const __m256i high =
        _mm256_shuffle_epi8(table, _mm256_and_si256(_mm256_srli_epi16(bytes, 4), low4));
    const __m256i low = _mm256_shuffle_epi8(table, _mm256_and_si256(bytes, low4));
    const __m256i first = _mm256_unpacklo_epi8(high, low);   // bytes 0-7 and 16-23
    const __m256i second = _mm256_unpackhi_epi8(high, low);  // bytes 8-15 and 24-31
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(Out + 2 * i),
                        _mm256_permute2x128_si256(first, second, 0x20));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(Out + 2 * i + 32),
                        _mm256_permute2x128_si256(first, second, 0x31));
  }
  return i;
}

bool HasAvx2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}
#endif

#if defined(__SSE2__)
// The digits of the bytes from Start on, 16 at a time; returns where it stopped. Each
// nibble n becomes '0' + n, plus 7 from 10 up ('A' = '9' + 8), then the high and low digits
// are interleaved.
size_t FormatHexBytesSse2(const uint8_t* In, size_t Start, size_t Count, char* Out) {
  const __m128i low4 = _mm_set1_epi8(0x0F);
  const auto digits = [](__m128i n) {
    const __m128i letters = _mm_and_si128(_mm_cmpgt_epi8(n, _mm_set1_epi8(9)), _mm_set1_epi8(7));
    return _mm_add_epi8(_mm_add_epi8(n, _mm_set1_epi8('0')), letters);
  };
  size_t i = Start;
  for (; i + 16 <= Count; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(In + i));
    const __m128i high = digits(_mm_and_si128(_mm_srli_epi16(bytes, 4), low4));
    const __m128i low = digits(_mm_and_si128(bytes, low4));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Out + 2 * i), _mm_unpacklo_epi8(high, low));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Out + 2 * i + 16), _mm_unpackhi_epi8(high, low));
  }
  return i;
}
#endif

// Pair N of an entry's characters as the two low bytes of a word.
inline uint64_t PairAt(const char* Entry, int N) {
  uint16_t pair;
  std::memcpy(&pair, Entry + 2 * N, 2);
  return pair;
}

// The first eight characters (at most) of Text as a word.
constexpr uint64_t Word(const char* Text) {
  uint64_t word = 0;
  for (size_t i = 0; i < 8 && Text[i] != '\0'; ++i) {
    word |= uint64_t{static_cast<unsigned char>(Text[i])} << (8 * i);
  }
  return word;
}

// Sets Field to the Length characters of the words Head and Tail (two more), overwriting
// them in place when Field has that length already.
inline void AssignWords(std::string& Field, size_t Length, uint64_t Head, uint16_t Tail = 0) {
  if (Field.size() != Length) {
    char text[10];
    std::memcpy(text, &Head, 8);
    std::memcpy(text + 8, &Tail, 2);
    Field.assign(text, Length);
  } else if (Length == 6) {
    std::memcpy(Field.data(), &Head, 6);
  } else {
    std::memcpy(Field.data(), &Head, 8);
    std::memcpy(Field.data() + 8, &Tail, 2);
  }
}

}  // namespace

void FormatHexBytes(const uint8_t* In, size_t Count, char* Out) {
  size_t i = 0;
#if defined(__x86_64__)
  if (HasAvx2()) i = FormatHexBytesAvx2(In, Count, Out);
#endif
#if defined(__SSE2__)
  i = FormatHexBytesSse2(In, i, Count, Out);
#endif
  FormatHexBytesPlain(In + i, Count - i, Out + 2 * i);
}

void FormatHexBytesPlain(const uint8_t* In, size_t Count, char* Out) {
  for (size_t i = 0; i < Count; ++i) std::memcpy(Out + 2 * i, kHexPairs.digits + 2 * In[i], 2);
}

size_t FormatOffsetPrefix(uint32_t Offset, char* Out) {
  if constexpr (!kLittleEndian) return FormatOffsetPrefixPlain(Offset, Out);
  // The eight digits are made in one 64-bit word without loops or branches, one byte each,
  // the first digit in the lowest byte so that it comes first in memory.
  uint64_t n = Offset;
  n = ((n & 0xFFFF0000u) << 16) | (n & 0x0000FFFFu);
  n = ((n & 0x0000FF000000FF00u) << 8) | (n & 0x000000FF000000FFu);
  n = ((n & 0x00F000F000F000F0u) << 4) | (n & 0x000F000F000F000Fu);
  n = __builtin_bswap64(n);  // the nibbles, most significant first
  // '0' + nibble, plus 7 more for 10 to 15 ('A' = '9' + 8): the 0x06 added makes those
  // nibbles carry into their fifth bit.
  const uint64_t letters = ((n + 0x0606060606060606u) >> 4) & 0x0101010101010101u;
  const uint64_t digits = n + 0x3030303030303030u + 7 * letters;
  // Leading zeros are dropped down to five digits: only the top three digits can go. The
  // count of leading zero digits (0 to 7) picks how many, without a comparison.
  static constexpr size_t kSkip[8] = {0, 1, 2, 3, 3, 3, 3, 3};
  const size_t skip = kSkip[__builtin_clz(Offset | 1) / 4];
  const uint64_t shown = digits >> (8 * skip);
  std::memcpy(Out, &shown, 8);
  std::memcpy(Out + 8 - skip, "H  : ", 5);
  return 8 + 5 - skip;
}

size_t FormatOffsetPrefixPlain(uint32_t Offset, char* Out) {
  size_t digits = 5;
  while (digits < 8 && (Offset >> (4 * digits)) != 0) ++digits;
  for (size_t i = 0; i < digits; ++i) Out[i] = kHexDigits[(Offset >> (4 * (digits - 1 - i))) & 0xF];
  std::memcpy(Out + digits, "H  : ", 5);
  return digits + 5;
}

void FormatEntry(const char* Entry, char* Out, EntryRow* Row) {
  if constexpr (!kLittleEndian) return FormatEntryPlain(Entry, Out, Row);
  // P1 P0 | P3 P2 | P7 P6 P5 P4 | P11 P10 P9 P8, each after "0x".
  const char* e = Entry;
  const uint64_t k0x = Word("0x");
  const uint64_t tag = k0x | PairAt(e, 1) << 16 | PairAt(e, 0) << 32;
  const uint64_t type = k0x | PairAt(e, 3) << 16 | PairAt(e, 2) << 32;
  const uint64_t count = k0x | PairAt(e, 7) << 16 | PairAt(e, 6) << 32 | PairAt(e, 5) << 48;
  const auto countTail = static_cast<uint16_t>(PairAt(e, 4));
  const uint64_t value = k0x | PairAt(e, 11) << 16 | PairAt(e, 10) << 32 | PairAt(e, 9) << 48;
  const auto valueTail = static_cast<uint16_t>(PairAt(e, 8));

  // Each word is stored whole and the next one, or a space, overwrites what lies past its
  // field.
  const uint64_t tagSpaced = tag | Word(" ") << 48;
  const uint64_t typeSpaced = type | Word(" ") << 48;
  const auto countTailSpaced = static_cast<uint32_t>(countTail | Word(" ") << 16);
  std::memcpy(Out, &tagSpaced, 8);
  std::memcpy(Out + 7, &typeSpaced, 8);
  std::memcpy(Out + 14, &count, 8);
  std::memcpy(Out + 22, &countTailSpaced, 4);
  std::memcpy(Out + 25, &value, 8);
  std::memcpy(Out + 33, &valueTail, 2);
  Out[35] = ' ';

  if (Row != nullptr) {
    AssignWords(Row->Tag, 6, tag);
    AssignWords(Row->Type, 6, type);
    AssignWords(Row->Count, 10, count, countTail);
    AssignWords(Row->Value, 10, value, valueTail);
  }
}

void FormatEntryPlain(const char* Entry, char* Out, EntryRow* Row) {
  // The first character pair and the number of pairs of Tag, Type, Count and Value.
  static constexpr int kFields[4][2] = {{0, 2}, {2, 2}, {4, 4}, {8, 4}};
  char* out = Out;
  for (const auto& field : kFields) {
    *out++ = '0';
    *out++ = 'x';
    for (int pair = field[0] + field[1] - 1; pair >= field[0]; --pair) {
      *out++ = Entry[2 * pair];
      *out++ = Entry[2 * pair + 1];
    }
    *out++ = ' ';
  }
  if (Row != nullptr) {
    Row->Tag.assign(Out, 6);
    Row->Type.assign(Out + 7, 6);
    Row->Count.assign(Out + 14, 10);
    Row->Value.assign(Out + 25, 10);
  }
}

}  // namespace core
