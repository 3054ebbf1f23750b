#include "DecodedText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "HexDigits.h"
#include "ShiftJis.h"
#include "Utf8Sequence.h"

using platform::AppendHexByte;

namespace core {

namespace {

// The end of the last whole Shift-JIS character that ends at or before Limit.
size_t CharacterBoundary(const std::string& Text, size_t Limit) {
  size_t at = 0;
  while (at < Text.size()) {
    const size_t width = platform::IsSjisLeadByte(static_cast<unsigned char>(Text[at])) ? 2 : 1;
    if (at + width > Limit) break;
    at += width;
  }
  return at;
}

bool IsUtf8WithNonAscii(const uint8_t* Data, size_t Size) {
  const std::string_view text(reinterpret_cast<const char*>(Data), Size);
  bool nonAscii = false;
  for (size_t at = 0; at < Size;) {
    if (Data[at] < 0x80) {
      ++at;
      continue;
    }
    const size_t length = platform::Utf8SequenceLength(text, at);
    if (length == 0) return false;
    nonAscii = true;
    at += length;
  }
  return nonAscii;
}

void AppendUtf8(uint32_t Code, std::string& Out) {
  if (Code < 0x80) {
    Out += static_cast<char>(Code);
  } else if (Code < 0x800) {
    Out += static_cast<char>(0xC0 | (Code >> 6));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  } else if (Code < 0x10000) {
    Out += static_cast<char>(0xE0 | (Code >> 12));
    Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (Code >> 18));
    Out += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  }
}

void TrimTrailingSpaces(std::string& Text) {
  const size_t end = Text.find_last_not_of(' ');
  Text.resize(end == std::string::npos ? 0 : end + 1);
}

// Bytes that no text needs beyond: a text is cut at kDecodedLimit anyway, and a Shift-JIS
// character never takes more bytes than its source.
constexpr size_t kTextBytes = kDecodedLimit * 2;

// A byte that a text read from the file shows as it is: printable ASCII, or a half-width
// katakana.
bool ShownAsIs(uint8_t byte) {
  return (byte >= 0x20 && byte < 0x7F) || (byte >= 0xA1 && byte <= 0xDF);
}

constexpr uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

#ifdef __SIZEOF_INT128__
// Magnitude below 2^31 with Decimals (at most 6) digits after the point, worked out in
// integers: Magnitude is M * 2^-K exactly, so Magnitude * 10^Decimals is the quotient of
// M * 10^Decimals by 2^K, and the remainder tells how to round it (to the nearest, a tie to
// the even digit). Returns the end of the digits written at Out.
char* ExactFixedDigits(double Magnitude, int Decimals, char* Out, char* End) {
  // Magnitude = fraction * 2^exponent, fraction in [0.5, 1): M = fraction * 2^53 is whole.
  int exponent = 0;
  const double fraction = std::frexp(Magnitude, &exponent);
  const auto m = static_cast<uint64_t>(std::ldexp(fraction, 53));
  const int k = 53 - exponent;  // at least 22, since Magnitude < 2^31
  uint64_t scaled = 0;
  // From K = 75 on (Magnitude below 2^-22) the product, under 2^73, is less than half of
  // 2^K: the value rounds to 0.
  if (k < 75) {
    const unsigned __int128 product = static_cast<unsigned __int128>(m) * kPowersOfTen[Decimals];
    const unsigned __int128 one = static_cast<unsigned __int128>(1) << k;
    const unsigned __int128 rest = product & (one - 1);
    const unsigned __int128 half = one >> 1;
    scaled = static_cast<uint64_t>(product >> k);
    if (rest > half || (rest == half && (scaled & 1) != 0)) ++scaled;
  }
  const uint64_t power = kPowersOfTen[Decimals];
  char* put = std::to_chars(Out, End, scaled / power).ptr;
  if (Decimals > 0) {
    *put++ = '.';
    uint64_t digits = scaled % power;
    for (int at = Decimals - 1; at >= 0; --at, digits /= 10) {
      put[at] = static_cast<char>('0' + digits % 10);
    }
    put += Decimals;
  }
  return put;
}
#endif

// Value with Decimals digits after the point, as printf's "%.*f" writes it: the exact
// binary value rounded to the nearest, a tie to the even digit. The values that decodings
// show are worked out in integers where the machine has them, which costs far less than the
// general conversion. Returns the end of the digits written at Out.
char* FixedDigits(double Value, int Decimals, char* Out, char* End) {
#ifdef __SIZEOF_INT128__
  const double magnitude = std::fabs(Value);
  if (Decimals >= 0 && Decimals <= 6 && magnitude < 2147483648.0) {
    char* put = Out;
    if (std::signbit(Value)) *put++ = '-';
    return ExactFixedDigits(magnitude, Decimals, put, End);
  }
#endif
  return std::to_chars(Out, End, Value, std::chars_format::fixed, Decimals).ptr;
}

}  // namespace

DecodedText& DecodedText::operator<<(std::string_view Piece) {
  if (!Full()) text_.append(Piece.substr(0, kDecodedLimit + 1));
  return *this;
}

std::string DecodedText::Text() && {
  if (!Full()) return std::move(text_);
  return static_cast<const DecodedText&>(*this).Text();
}

std::string DecodedText::Text() const& {
  if (!Full()) return text_;
  static constexpr std::string_view kEllipsis = "…";
  std::string cut = text_.substr(0, CharacterBoundary(text_, kDecodedLimit - kEllipsis.size()));
  cut += kEllipsis;
  return cut;
}

std::string Bounded(std::string Text) {
  if (Text.size() <= kDecodedLimit) return Text;
  DecodedText out;
  out << Text;
  return std::move(out).Text();
}

std::string Decimal(double Value, int Decimals) {
  if (!std::isfinite(Value)) return "?";
  char buffer[64];
  // Beyond 1e15 a double holds no digits after the point: six significant digits then.
  if (std::fabs(Value) >= 1e15) {
    std::snprintf(buffer, sizeof buffer, "%.6g", Value);
    return buffer;
  }
  // The digits of printf's "%.*f", exactly rounded as printf rounds them.
  char* end = FixedDigits(Value, Decimals, buffer, buffer + sizeof buffer);
  // Trailing zeros after the point are dropped, and the point when nothing follows it.
  if (std::find(buffer, end, '.') != end) {
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
  }
  const std::string_view text(buffer, static_cast<size_t>(end - buffer));
  return std::string(text == "-0" ? "0" : text);
}

std::string SignedDecimal(double Value, int Decimals) {
  std::string text = Decimal(Value, Decimals);
  if (text != "0" && text[0] != '-' && text != "?") text.insert(0, "+");
  return text;
}

std::string Unsigned(uint64_t Value) {
  return std::to_string(Value);
}
std::string Signed(int64_t Value) {
  return std::to_string(Value);
}

Rational RationalItem(const EntryRecord& Entry, uint32_t K) {
  const uint32_t numerator = RationalNumerator(Entry, K);
  const uint32_t denominator = RationalDenominator(Entry, K);
  if (Entry.Type == 10) {
    return {static_cast<int32_t>(numerator), static_cast<int32_t>(denominator)};
  }
  return {numerator, denominator};
}

std::string StoredText(const Rational& Value) {
  std::string text;
  AppendStored(Value, text);
  return text;
}

void AppendStored(const Rational& Value, std::string& Out) {
  // Two numbers of at most 20 characters each and the slash, written in one piece.
  constexpr size_t kNumber = 24;
  char text[2 * kNumber];
  char* put = std::to_chars(text, text + kNumber - 1, Value.Numerator).ptr;
  *put++ = '/';
  put = std::to_chars(put, put + kNumber, Value.Denominator).ptr;
  Out.append(text, static_cast<size_t>(put - text));
}

std::string ZeroDenominator(const Rational& Value) {
  return StoredText(Value) + "（分母0）";
}

std::string WithStored(std::string Reading, const Rational& Value) {
  if (Value.Denominator == 1) return Reading;
  Reading += "（";
  AppendStored(Value, Reading);
  Reading += "）";
  return Reading;
}

std::string FileText(const uint8_t* Data, size_t Size) {
  // Up to the first zero byte, found by the library's search rather than byte by byte.
  const size_t limit = std::min<size_t>(Size, kTextBytes);
  const void* zero = limit ? std::memchr(Data, 0, limit) : nullptr;
  const size_t length =
      zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - Data) : limit;
  // Printable ASCII alone, most values, is taken in one piece.
  size_t printable = 0;
  while (printable < length && Data[printable] >= 0x20 && Data[printable] < 0x7F) ++printable;
  if (printable == length) {
    while (printable > 0 && Data[printable - 1] == ' ') --printable;
    return std::string(reinterpret_cast<const char*>(Data), printable);
  }
  std::string out;
  if (IsUtf8WithNonAscii(Data, length)) {
    out = platform::Utf8ToSjis(std::string(reinterpret_cast<const char*>(Data), length));
    for (char& c : out) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    TrimTrailingSpaces(out);
    return out;
  }
  for (size_t at = 0; at < length; ++at) {
    const uint8_t byte = Data[at];
    if (ShownAsIs(byte)) {
      // The run of such bytes is appended in one piece.
      size_t end = at + 1;
      while (end < length && ShownAsIs(Data[end])) ++end;
      out.append(reinterpret_cast<const char*>(Data) + at, end - at);
      at = end - 1;
    } else if (platform::IsSjisLeadByte(byte) && at + 1 < length &&
               platform::IsSjisTrailByte(Data[at + 1])) {
      out += static_cast<char>(byte);
      out += static_cast<char>(Data[++at]);
    } else {
      out += "\\x";
      AppendHexByte(byte, out);
    }
  }
  TrimTrailingSpaces(out);
  return out;
}

std::string Ucs2Text(const uint8_t* Data, size_t Size, ByteOrder Order) {
  std::string utf8;
  for (size_t at = 0; at + 1 < Size && at < kTextBytes * 2; at += 2) {
    uint32_t unit =
        Order == ByteOrder::Intel ? Data[at] | (Data[at + 1] << 8) : (Data[at] << 8) | Data[at + 1];
    if (unit == 0) break;
    if (unit >= 0xD800 && unit <= 0xDBFF && at + 3 < Size) {
      const uint32_t low = Order == ByteOrder::Intel ? Data[at + 2] | (Data[at + 3] << 8)
                                                     : (Data[at + 2] << 8) | Data[at + 3];
      if (low >= 0xDC00 && low <= 0xDFFF) {
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        at += 2;
      }
    }
    if (unit < 0x20 || unit == 0x7F || (unit >= 0xD800 && unit <= 0xDFFF)) unit = '?';
    AppendUtf8(unit, utf8);
  }
  std::string out = platform::Utf8ToSjis(utf8);
  TrimTrailingSpaces(out);
  return out;
}

std::string JisText(const uint8_t* Data, size_t Size) {
  std::string out;
  bool twoByte = true;  // without escape sequences the text is JIS X 0208 throughout
  for (size_t at = 0; at < Size && at < kTextBytes && out.size() < kTextBytes;) {
    const uint8_t byte = Data[at];
    if (byte == 0) break;
    if (byte == 0x1B && at + 2 < Size) {  // ESC $ B / ESC $ @ or ESC ( B / ESC ( J
      twoByte = Data[at + 1] == '$';
      at += 3;
      continue;
    }
    if (twoByte && at + 1 < Size && byte >= 0x21 && byte <= 0x7E && Data[at + 1] >= 0x21 &&
        Data[at + 1] <= 0x7E) {
      const uint8_t second = Data[at + 1];
      uint8_t lead = static_cast<uint8_t>(((byte - 0x21) >> 1) + 0x81);
      if (lead > 0x9F) lead = static_cast<uint8_t>(lead + 0x40);
      uint8_t trail;
      if (byte & 1) {
        trail = static_cast<uint8_t>(second + 0x1F);
        if (trail >= 0x7F) ++trail;
      } else {
        trail = static_cast<uint8_t>(second + 0x7E);
      }
      out += static_cast<char>(lead);
      out += static_cast<char>(trail);
      at += 2;
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += static_cast<char>(byte);
      ++at;
    } else {
      out += "\\x";
      AppendHexByte(byte, out);
      ++at;
    }
  }
  TrimTrailingSpaces(out);
  return out;
}

std::string HexBytes(const uint8_t* Data, size_t Size) {
  // The bytes shown: one after another while the text is within the limit.
  size_t shown = 0;
  size_t length = 0;
  while (shown < Size && length <= kDecodedLimit) length += shown++ > 0 ? 3 : 2;
  std::string out(length, ' ');
  char* put = out.data();
  for (size_t at = 0; at < shown; ++at) {
    if (at > 0) ++put;  // past the space
    put = platform::PutHexByte(Data[at], put);
  }
  return out;
}

}  // namespace core
