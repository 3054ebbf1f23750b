#pragma once
// The hexadecimal digits, both ways: the one table of them that every layer uses.

#include <cstdint>
#include <string>

namespace platform {

// The uppercase digit of each value 0 to 15: kHexDigits[Value].
inline constexpr char kHexDigits[] = "0123456789ABCDEF";

// Writes Byte's two digits at Out, high digit first; returns the place after them.
inline char* PutHexByte(uint8_t Byte, char* Out) {
  *Out++ = kHexDigits[Byte >> 4];
  *Out++ = kHexDigits[Byte & 0x0F];
  return Out;
}

// Appends Byte's two digits to Out, high digit first.
inline void AppendHexByte(uint8_t Byte, std::string& Out) {
  char digits[2];
  PutHexByte(Byte, digits);
  Out.append(digits, 2);
}

// The value of every byte as a hexadecimal digit of either case, -1 for a byte that is
// none: one lookup per digit, for the many fields that the analysis converts.
struct HexDigitValues {
  int8_t value[256];
  constexpr HexDigitValues() : value() {
    for (int c = 0; c < 256; ++c) {
      value[c] = c >= '0' && c <= '9'   ? static_cast<int8_t>(c - '0')
                 : c >= 'A' && c <= 'F' ? static_cast<int8_t>(c - 'A' + 10)
                 : c >= 'a' && c <= 'f' ? static_cast<int8_t>(c - 'a' + 10)
                                        : static_cast<int8_t>(-1);
    }
  }
};
inline constexpr HexDigitValues kHexDigitValues;

// The value of C as a hexadecimal digit, -1 when it is none.
inline int HexDigitValue(char C) {
  return kHexDigitValues.value[static_cast<unsigned char>(C)];
}

}  // namespace platform
