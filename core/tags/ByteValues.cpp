// Values of bytes with a meaning: versions written as digits, the component order, comments
// that name their character code, the colour filter pattern, and the headers of data blocks.

#include <cstring>
#include <utility>

#include "DecodedText.h"
#include "StructuredValues.h"

namespace core {

namespace {

bool IsDigit(uint8_t Byte) {
  return Byte >= '0' && Byte <= '9';
}

// An all-zero or all-space run means "no text".
bool IsBlank(const uint8_t* Data, size_t Size) {
  for (size_t at = 0; at < Size; ++at) {
    if (Data[at] != 0 && Data[at] != ' ') return false;
  }
  return true;
}

bool IsPrintableText(const uint8_t* Data, size_t Size) {
  size_t at = 0;
  while (at < Size && Data[at] >= 0x20 && Data[at] < 0x7F) ++at;
  // what follows the text may only be zeros (padding)
  while (at < Size && Data[at] == 0) ++at;
  return at == Size;
}

std::string OrBlank(std::string Text) {
  return Text.empty() ? "（空）" : Text;
}

// A value written without the 8-byte code (some phones write "GPS" or "NETWORK" alone): its
// text where it is printable, else its bytes.
std::string NoCodeText(const ByteSpan& Value) {
  if (IsPrintableText(Value.Data, Value.Size) && !IsBlank(Value.Data, Value.Size)) {
    return "文字コードなし: " + FileText(Value.Data, Value.Size);
  }
  return "文字コードなし: " + HexBytes(Value.Data, Value.Size);
}

}  // namespace

std::string VersionText(const EntryRecord& Entry) {
  // Four ASCII digits without a terminating zero: "0232" is 2.32, "0220" 2.2, "0100" 1.0.
  const uint8_t* d = Entry.Value.Data;
  if (Entry.Value.Size != 4 || !IsDigit(d[0]) || !IsDigit(d[1]) || !IsDigit(d[2]) ||
      !IsDigit(d[3])) {
    return HexBytes(Entry.Value.Data, Entry.Value.Size) + "（不明）";
  }
  std::string out = Unsigned((d[0] - '0') * 10 + (d[1] - '0')) + ".";
  out += static_cast<char>(d[2]);
  if (d[3] != '0') out += static_cast<char>(d[3]);
  return out;
}

std::string DottedBytes(const EntryRecord& Entry) {
  std::string out;
  for (uint32_t k = 0; k < Entry.Value.Size && k < 4; ++k) {
    if (k > 0) out += ".";
    out += Unsigned(Entry.Value.Data[k]);
  }
  return out;
}

std::string ComponentsText(const EntryRecord& Entry) {
  static const char* const kNames[] = {"-", "Y", "Cb", "Cr", "R", "G", "B"};
  std::string out;
  for (uint32_t k = 0; k < Entry.Value.Size && k < 4; ++k) {
    const uint8_t code = Entry.Value.Data[k];
    if (k > 0) out += " ";
    out += code < 7 ? kNames[code] : "?" + Unsigned(code);
  }
  return out;
}

std::string CharacterCodeText(const EntryRecord& Entry) {
  // 0-7 character code ("ASCII\0\0\0", "JIS\0\0\0\0\0", "UNICODE\0", eight zeros) | 8- text
  const ByteSpan& value = Entry.Value;
  if (value.Size < 8) return NoCodeText(value);
  const uint8_t* text = value.Data + 8;
  const size_t size = value.Size - 8;
  if (std::memcmp(value.Data, "ASCII\0\0\0", 8) == 0) {
    return OrBlank(FileText(text, size));
  }
  if (std::memcmp(value.Data, "JIS\0\0\0\0\0", 8) == 0) {
    return "JIS: " + OrBlank(JisText(text, size));
  }
  if (std::memcmp(value.Data, "UNICODE\0", 8) == 0) {
    // UCS-2 in the file's byte order, unless a byte order mark says otherwise
    ByteOrder order = Entry.Order;
    const uint8_t* start = text;
    size_t length = size;
    if (length >= 2 &&
        ((start[0] == 0xFE && start[1] == 0xFF) || (start[0] == 0xFF && start[1] == 0xFE))) {
      order = start[0] == 0xFE ? ByteOrder::Motorola : ByteOrder::Intel;
      start += 2;
      length -= 2;
    }
    return "Unicode: " + OrBlank(Ucs2Text(start, length, order));
  }
  if (IsBlank(value.Data, 8)) {
    if (IsBlank(text, size)) return "（空）";
    if (IsPrintableText(text, size)) return "文字コード未定義: " + FileText(text, size);
    return "文字コード未定義: " + HexBytes(text, size);
  }
  if (IsPrintableText(value.Data, value.Size)) return NoCodeText(value);
  return "不明な文字コード: " + HexBytes(value.Data, value.Size);
}

std::string CfaPatternText(const EntryRecord& Entry) {
  // 0-1 columns | 2-3 rows | then rows x columns colour codes. Some cameras write the two
  // SHORTs in the other byte order: the one whose product fits the count is taken.
  static const char* const kColours[] = {"赤", "緑", "青", "シアン", "マゼンタ", "イエロー", "白"};
  const ByteSpan& value = Entry.Value;
  if (value.Size < 4) return HexBytes(value.Data, value.Size);
  const auto read = [&](size_t at, bool intel) {
    return intel ? value.Data[at] | (value.Data[at + 1] << 8)
                 : (value.Data[at] << 8) | value.Data[at + 1];
  };
  const bool fileIntel = Entry.Order == ByteOrder::Intel;
  for (const bool intel : {fileIntel, !fileIntel}) {
    const uint32_t columns = read(0, intel);
    const uint32_t rows = read(2, intel);
    if (columns == 0 || rows == 0 || uint64_t{columns} * rows + 4 != value.Size) continue;
    DecodedText out;
    for (uint32_t r = 0; r < rows && !out.Full(); ++r) {
      out << "[";
      for (uint32_t c = 0; c < columns && !out.Full(); ++c) {
        const uint8_t code = value.Data[4 + r * columns + c];
        if (c > 0) out << ", ";
        out << (code < 7 ? kColours[code] : Unsigned(code));
      }
      out << "]";
    }
    return std::move(out).Text();
  }
  return HexBytes(value.Data, value.Size) + "（不明）";
}

std::string PrintImText(const EntryRecord& Entry) {
  // 0-7 "PrintIM\0" | 8-11 version digits | ...
  const ByteSpan& value = Entry.Value;
  std::string out = Unsigned(Entry.Count) + " バイト";
  if (value.Size >= 12 && std::memcmp(value.Data, "PrintIM", 7) == 0 &&
      IsPrintableText(value.Data + 8, 4)) {
    out += "（バージョン " + FileText(value.Data + 8, 4) + "）";
  }
  return out;
}

std::string InteropIndexText(const EntryRecord& Entry) {
  const std::string text = FileText(Entry.Value.Data, Entry.Value.Size);
  if (text == "R98") return text + "（ExifR98基本ファイル）";
  if (text == "THM") return text + "（サムネイルファイル）";
  if (text == "R03") return text + "（オプションファイル）";
  return OrBlank(text);
}

}  // namespace core
