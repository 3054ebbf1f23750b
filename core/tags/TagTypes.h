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
};

constexpr uint32_t TypeBit(TiffType Type) {
  return uint32_t{1} << Type;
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
// Exif 3.0's UTF-8 string type (129) has no bit here: an entry of that type is always shown
// as an unknown type.

}  // namespace core
