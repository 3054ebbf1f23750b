#include "SjisJson.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "JsonEscape.h"
#include "JsonText.h"
#include "ShiftJis.h"

namespace core {

namespace {

// The JSON text of each Shift-JIS character, made from the platform's conversion of that
// character the first time it is met and kept. The conversion goes character by character,
// so the text of a whole value is the texts of its characters one after the other, each
// escaped on its own.
class UnitTable {
 public:
  struct Unit {
    uint8_t Consumed = 0;  // bytes of the text: 1 or 2; 0 while not found yet
    uint8_t Size = 0;      // characters of Json
    char Json[kMaxSjisJsonBytes] = {};
  };

  UnitTable() {
    char ascii[0x80];
    for (int byte = 0; byte < 0x80; ++byte) ascii[byte] = static_cast<char>(byte);
    const std::string text(ascii, sizeof ascii);
    asciiSame_ = platform::SjisToUtf8(text) == text;
  }

  // Whether every byte below 0x80 converts to itself, so that a run of them only needs
  // escaping.
  bool AsciiSame() const { return asciiSame_; }

  // The character that starts at Text[At]. A pair of bytes whose first byte stands alone
  // keeps Consumed 1 and sends the search on to that byte's own unit.
  const Unit& At(std::string_view text, size_t at) {
    const unsigned char byte = static_cast<unsigned char>(text[at]);
    if (at + 1 < text.size()) {
      std::unique_ptr<Unit[]>& row = pairs_[byte];
      if (!row) row = std::make_unique<Unit[]>(256);
      Unit& pair = row[static_cast<unsigned char>(text[at + 1])];
      if (pair.Consumed == 0) Fill(pair, text.substr(at, 2));
      if (pair.Consumed == 2) return pair;
    }
    Unit& single = singles_[byte];
    if (single.Consumed == 0) Fill(single, text.substr(at, 1));
    return single;
  }

 private:
  // Unit becomes the JSON text of the character that starts Bytes.
  static void Fill(Unit& unit, std::string_view bytes) {
    size_t consumed = 0;
    const std::string_view utf8 = platform::SjisCharacterAsUtf8(bytes, consumed);
    std::string json;
    AppendJsonEscaped(utf8, json);
    // Never more than the room: the conversion gives one character or one substitute.
    unit.Size = static_cast<uint8_t>(std::min(json.size(), sizeof unit.Json));
    std::memcpy(unit.Json, json.data(), unit.Size);
    unit.Consumed = static_cast<uint8_t>(consumed);
  }

  bool asciiSame_ = false;
  Unit singles_[256];
  std::unique_ptr<Unit[]> pairs_[256];  // by first byte, then second; made when first met
};

}  // namespace

char* PutSjisAsJson(std::string_view Sjis, char* Out) {
  thread_local UnitTable table;
  const bool asciiSame = table.AsciiSame();
  const char* in = Sjis.data();
  const size_t size = Sjis.size();
  size_t at = 0;
  while (at < size) {
    const unsigned char c = static_cast<unsigned char>(in[at]);
    if (c < 0x80 && asciiSame) {
      // Plain ASCII eight bytes a step, the rest of it a byte at a time.
      const size_t plain = CopyPlain(in + at, size - at, Out);
      if (plain != 0) {
        Out += plain;
        at += plain;
      } else {
        Out = PutAsciiEscaped(c, Out);
        ++at;
      }
      continue;
    }
    const UnitTable::Unit& unit = table.At(Sjis, at);
    // All the room of the unit is copied, a fixed size, of which Size characters count.
    std::memcpy(Out, unit.Json, sizeof unit.Json);
    Out += unit.Size;
    at += unit.Consumed;
  }
  return Out;
}

}  // namespace core
