#include "ShiftJis.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace platform {

namespace {

// One open conversion of glibc's iconv, kept for the whole run: opening one costs far more
// than a line's conversion. A conversion keeps state, so each thread has its own.
class Converter {
 public:
  Converter(const char* to, const char* from, std::string substitute, bool utf8Input)
      : cd_(iconv_open(to, from)), substitute_(std::move(substitute)), utf8Input_(utf8Input) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv: CP932 missing");
  }
  ~Converter() { iconv_close(cd_); }
  iconv_t Handle() const { return cd_; }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Appends In converted to Out. Substitute stands in for each byte that does not convert
  // (a UTF-8 input skips its whole character).
  void Append(std::string_view in, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buffer[1024];
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    while (srcLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      const size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buffer, static_cast<size_t>(dst - buffer));
      if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
        out += substitute_;
        size_t skip = 1;
        if (utf8Input_) {
          while (skip < srcLeft && (static_cast<unsigned char>(src[skip]) & 0xC0) == 0x80) ++skip;
        }
        src += skip;
        srcLeft -= skip;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      }
    }
  }

 private:
  iconv_t cd_;
  std::string substitute_;
  bool utf8Input_;
};

// The high bit of each of eight bytes read as one number.
constexpr uint64_t kHighBits = 0x8080808080808080u;

// The number of bytes below 0x80 at the start of Text, eight bytes tested at a time.
size_t AsciiPrefix(std::string_view text) {
  size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    if ((word & kHighBits) != 0) break;
  }
  while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
  return at;
}

// The UTF-8 of one Shift-JIS character, as the converter gives it.
struct alignas(8) CharacterUnit {
  char Bytes[4] = {};    // a character of UTF-8 is 4 bytes at most, the substitute 3
  uint8_t Size = 0;      // bytes of UTF-8
  uint8_t Consumed = 0;  // bytes of the input: 1 or 2; 0 while not found yet
};

// The row of a byte that leads no pair met yet: no unit found.
constexpr CharacterUnit kNoPairs[256] = {};

// The UTF-8 of each Shift-JIS character, as the converter gives it, found the first time the
// character is met and kept: a report or a JSON object converts the same few labels and names
// over and over, and one table look-up costs far less than a call of iconv. CP932 keeps no
// state between characters and the converter goes on after a bad byte with the next byte, so
// converting character by character gives the bytes of converting the whole text at once.
// A character is one byte, or a lead byte that iconv cannot convert alone and its next byte;
// when the pair does not convert either, the lead byte alone is the unit (its substitute).
class CharacterTable {
 public:
  explicit CharacterTable(Converter& convert) : convert_(convert) {
    std::fill(std::begin(rows_), std::end(rows_), kNoPairs);
    // Whether every byte below 0x80 converts to itself, found in one conversion.
    char ascii[0x80];
    for (int byte = 0; byte < 0x80; ++byte) ascii[byte] = static_cast<char>(byte);
    std::string text;
    convert_.Append(std::string_view(ascii, sizeof ascii), text);
    asciiSame_ = text == std::string_view(ascii, sizeof ascii);
  }

  // The unit of the character that starts In, which is not empty.
  const CharacterUnit& First(std::string_view in) {
    const auto* at = reinterpret_cast<const unsigned char*>(in.data());
    return UnitAt(at, at + in.size());
  }

  void Append(std::string_view in, std::string& out) {
    // The text is converted in chunks into a buffer on the stack and appended one chunk at a
    // time: one append per character would cost more than the conversion itself. Each step
    // starts inside the chunk, moves the output on by at most four bytes for each byte it
    // takes, and writes at most eight bytes from there (a fixed size is copied, of which
    // only some count), so a chunk never writes past 4 * kChunk + 4 bytes.
    constexpr size_t kChunk = 1024;
    char buffer[sizeof(Unit::Bytes) * (kChunk + 8)];
    const auto* at = reinterpret_cast<const unsigned char*>(in.data());
    const unsigned char* const stop = at + in.size();
    if (!asciiSame_) {
      // Every byte through the table: a code page where ASCII does not stay as it is.
      while (at < stop) {
        const Unit& unit = UnitAt(at, stop);
        out.append(unit.Bytes, unit.Size);
        at += unit.Consumed;
      }
      return;
    }
    // The ASCII start, most of many texts, is appended as it is in one piece.
    const size_t ascii = AsciiPrefix(in);
    out.append(in.data(), ascii);
    at += ascii;
    while (at < stop) {
      const unsigned char* const chunkEnd = at + std::min<size_t>(kChunk, stop - at);
      // Up to eight bytes before the end every step may read eight bytes ahead unchecked.
      const unsigned char* const roomyEnd = stop - at > 8 ? std::min(chunkEnd, stop - 8) : at;
      char* put = buffer;
      while (at < roomyEnd) {
        const unsigned char byte = *at;
        if (byte < 0x80) {
          // ASCII stays as it is, up to eight bytes a step: all eight are copied, and as many
          // count as come before the first byte from 0x80 up.
          const uint64_t high = LittleEndianWord(at) & kHighBits;
          std::memcpy(put, at, 8);
          // Eight at once are passed by a branch, which the next step need not wait for.
          if (high == 0) {
            put += 8;
            at += 8;
            continue;
          }
          const size_t ascii = static_cast<size_t>(__builtin_ctzll(high)) / 8;
          put += ascii;
          at += ascii;
          continue;
        }
        // A pair met before comes straight from its lead byte's row (a byte that leads no
        // known pair has the empty row). Its two bytes are passed by a branch rather than by
        // the count read from the table, so that the next character need not wait for that
        // read.
        if (const Unit& pair = rows_[byte][at[1]]; pair.Consumed == 2) {
          std::memcpy(put, pair.Bytes, sizeof(Unit::Bytes));
          put += pair.Size;
          at += 2;
          continue;
        }
        const Unit& unit = UnitAt(at, stop);
        std::memcpy(put, unit.Bytes, sizeof unit.Bytes);
        put += unit.Size;
        at += unit.Consumed;
      }
      while (at < chunkEnd) {
        if (*at < 0x80) {
          *put++ = static_cast<char>(*at++);
          continue;
        }
        const Unit& unit = UnitAt(at, stop);
        std::memcpy(put, unit.Bytes, sizeof unit.Bytes);
        put += unit.Size;
        at += unit.Consumed;
      }
      out.append(buffer, static_cast<size_t>(put - buffer));
    }
  }

 private:
  using Unit = CharacterUnit;

  // Eight bytes as a number whose low byte is the first, on any machine.
  static uint64_t LittleEndianWord(const unsigned char* bytes) {
    uint64_t word = 0;
    for (int k = 7; k >= 0; --k) word = word << 8 | bytes[k];
    return word;
  }

  // How many bytes of In iconv converts in one go, up to the first it cannot; Incomplete
  // tells whether it stopped at a character cut short by the end of In.
  size_t ConvertsAlone(std::string_view in, bool* incomplete = nullptr) {
    iconv(convert_.Handle(), nullptr, nullptr, nullptr, nullptr);
    char buffer[16];
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    const size_t rc = iconv(convert_.Handle(), &src, &srcLeft, &dst, &dstLeft);
    if (incomplete) *incomplete = rc == static_cast<size_t>(-1) && errno == EINVAL;
    return in.size() - srcLeft;
  }

  // Unit becomes the converter's output for the first Consumed bytes of In.
  void Fill(Unit& unit, std::string_view in, size_t consumed) {
    std::string text;
    convert_.Append(in.substr(0, consumed), text);
    // Never more than the room: the converter gives one character or one substitute.
    unit.Size = static_cast<uint8_t>(std::min(text.size(), sizeof unit.Bytes));
    std::memcpy(unit.Bytes, text.data(), unit.Size);
    unit.Consumed = static_cast<uint8_t>(consumed);
  }

  const Unit& PairUnit(unsigned char lead, unsigned char next) {
    std::unique_ptr<Unit[]>& row = pairs_[lead];
    if (!row) {
      row = std::make_unique<Unit[]>(256);
      rows_[lead] = row.get();
    }
    Unit& unit = row[next];
    if (unit.Consumed == 0) {
      const char pair[2] = {static_cast<char>(lead), static_cast<char>(next)};
      const std::string_view text(pair, 2);
      // A pair that does not convert whole leaves the lead byte's substitute.
      Fill(unit, text, ConvertsAlone(text) == 2 ? 2 : 1);
    }
    return unit;
  }

  // The unit that starts at At, in a text that ends at Stop.
  const Unit& UnitAt(const unsigned char* at, const unsigned char* stop) {
    const unsigned char lead = *at;
    if (kinds_[lead] == ByteKind::Unknown) Classify(lead);
    if (kinds_[lead] == ByteKind::Lead && stop - at > 1) return PairUnit(lead, at[1]);
    return singles_[lead];
  }

  // Finds whether Byte converts alone or leads a pair, and its own unit: for a lead byte,
  // the substitute that stands for it at the end of a text.
  void Classify(unsigned char byte) {
    const char c = static_cast<char>(byte);
    bool incomplete = false;
    ConvertsAlone(std::string_view(&c, 1), &incomplete);
    kinds_[byte] = incomplete ? ByteKind::Lead : ByteKind::Alone;
    Fill(singles_[byte], std::string_view(&c, 1), 1);
  }

  enum class ByteKind : uint8_t { Unknown, Alone, Lead };

  Converter& convert_;
  bool asciiSame_ = false;              // every byte below 0x80 converts to itself
  ByteKind kinds_[256] = {};            // of each byte, found when first met
  Unit singles_[256];                   // of each byte met, as Classify found it
  std::unique_ptr<Unit[]> pairs_[256];  // by lead byte, then next byte; made when first met
  const Unit* rows_[256];               // the rows of pairs_ or kNoPairs, read where speed counts
};

}  // namespace

bool IsAscii(std::string_view Text) {
  return AsciiPrefix(Text) == Text.size();
}

std::string SjisToUtf8(const std::string& sjis) {
  std::string out;
  out.reserve(sjis.size() * 3 / 2 + 4);
  AppendSjisAsUtf8(sjis, out);
  return out;
}

namespace {

// The characters met on this thread, for every conversion from Shift-JIS.
CharacterTable& ThreadTable() {
  thread_local Converter convert("UTF-8", "CP932", "\xEF\xBF\xBD", false);
  thread_local CharacterTable table(convert);
  return table;
}

}  // namespace

void AppendSjisAsUtf8(std::string_view Sjis, std::string& Out) {
  ThreadTable().Append(Sjis, Out);
}

std::string_view SjisCharacterAsUtf8(std::string_view Sjis, size_t& Consumed) {
  const CharacterUnit& unit = ThreadTable().First(Sjis);
  Consumed = unit.Consumed;
  return std::string_view(unit.Bytes, unit.Size);
}

std::string Utf8ToSjis(const std::string& utf8) {
  thread_local Converter convert("CP932", "UTF-8", "?", true);
  std::string out;
  out.reserve(utf8.size() + 4);
  convert.Append(utf8, out);
  return out;
}

}  // namespace platform
