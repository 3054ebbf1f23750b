#pragma once
// The pieces that decoded values are written from: a bounded text, numbers in the decimal
// forms people read, and the byte texts (ASCII values, Unicode and JIS comments, hex).

#include <cstdint>
#include <string>
#include <string_view>

#include "EntryRecord.h"

namespace core {

// The longest decoded value, in bytes of Shift-JIS; a longer one is cut and ends in "…".
inline constexpr size_t kDecodedLimit = 300;

// A text that stops growing past kDecodedLimit. Text() cuts it at a character boundary
// and marks the cut with "…", so that no caller has to count.
class DecodedText {
 public:
  DecodedText& operator<<(std::string_view Piece);
  DecodedText& operator<<(char Piece) { return *this << std::string_view(&Piece, 1); }
  bool Full() const { return text_.size() > kDecodedLimit; }
  std::string Text() const&;
  // The same, taken from a text that is no longer needed: not copied unless it is cut.
  std::string Text() &&;

 private:
  std::string text_;
};

// Text as a DecodedText gives it: cut and marked with "…" when longer than kDecodedLimit. A
// text built whole and bounded once reads as if built piece by piece in a DecodedText.
std::string Bounded(std::string Text);

// Value with at most Decimals digits after the point, trailing zeros dropped: "2.2", "4.15",
// "72". "-0" never appears.
std::string Decimal(double Value, int Decimals);
// The same with a sign in front of a positive value: "+0.33", "0", "-1".
std::string SignedDecimal(double Value, int Decimals);
std::string Unsigned(uint64_t Value);
std::string Signed(int64_t Value);

// Rational item K of Entry, read as signed when the entry's type is SRATIONAL.
struct Rational {
  int64_t Numerator = 0;
  int64_t Denominator = 0;
  double Value() const { return static_cast<double>(Numerator) / static_cast<double>(Denominator); }
};
Rational RationalItem(const EntryRecord& Entry, uint32_t K);
// "n/d" as stored.
std::string StoredText(const Rational& Value);
// The same, appended to Out.
void AppendStored(const Rational& Value, std::string& Out);
// A rational that has no value: "22/0（分母0）".
std::string ZeroDenominator(const Rational& Value);
// Reading, then the rational as stored in （） unless its denominator is 1 (the reading then
// shows the stored number already): "4.15 mm（415/100）".
std::string WithStored(std::string Reading, const Rational& Value);

// Text bytes from a file as Shift-JIS that converts cleanly: up to the first zero byte,
// trailing spaces dropped; ASCII as is, valid UTF-8 converted, Shift-JIS characters kept and
// any other byte written as \xHH.
std::string FileText(const uint8_t* Data, size_t Size);
// UCS-2 text (Windows' XP tags, Unicode comments) in the given byte order, up to the first
// zero character; characters without a Shift-JIS form become "?".
std::string Ucs2Text(const uint8_t* Data, size_t Size, ByteOrder Order);
// JIS X 0208 text (with or without escape sequences) turned into Shift-JIS.
std::string JisText(const uint8_t* Data, size_t Size);
// Uppercase hex bytes separated by spaces; stops once the text is long enough to be cut.
std::string HexBytes(const uint8_t* Data, size_t Size);

}  // namespace core
