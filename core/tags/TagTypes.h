#pragma once
// The TIFF types of an entry, as the bits of TagInfo::Types.

#include <cstdint>

namespace core {

enum TiffType : uint16_t {
  kByte = 1,
  kAscii = 2,
  kShort = 3,
  kLong = 4,
  kRational = 5,
  kSByte = 6,
  kUndefined = 7,
  kSShort = 8,
  kSLong = 9,
  kSRational = 10,
  kFloat = 11,
  kDouble = 12,
  kIfd = 13,
  kUtf8 = 129,  // Exif 3.0: text in UTF-8, allowed wherever ASCII is
};

// ASCII and UTF-8, the two text types: counted in bytes, the text ends at its first zero.
constexpr bool IsTextType(uint16_t Type) {
  return Type == kAscii || Type == kUtf8;
}

constexpr uint32_t TypeBit(TiffType Type) {
  return uint32_t{1} << Type;
}

// The bit of an entry's type: UTF-8 counts as ASCII; a type beyond the bits has none.
constexpr uint32_t TypeBitOf(uint16_t Type) {
  if (Type == kUtf8) return TypeBit(kAscii);
  return Type <= kIfd ? TypeBit(static_cast<TiffType>(Type)) : 0;
}

inline constexpr uint32_t kBYTE = TypeBit(kByte);
inline constexpr uint32_t kASCII = TypeBit(kAscii);
inline constexpr uint32_t kSHORT = TypeBit(kShort);
inline constexpr uint32_t kLONG = TypeBit(kLong);
inline constexpr uint32_t kRATIONAL = TypeBit(kRational);
inline constexpr uint32_t kUNDEFINED = TypeBit(kUndefined);
inline constexpr uint32_t kSLONG = TypeBit(kSLong);
inline constexpr uint32_t kSRATIONAL = TypeBit(kSRational);
inline constexpr uint32_t kIFD = TypeBit(kIfd);
// UTF-8 (129) has no bit of its own: a tag that takes ASCII takes UTF-8 too.

}  // namespace core
