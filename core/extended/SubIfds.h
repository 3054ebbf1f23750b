#pragma once
// The further image directories of a TIFF structure (SubIFDs): IFD0's entry tagged 0x014A
// holds N offsets from the TIFF header, each of a directory laid out as IFD0 (a raw or
// reduced-resolution image of a TIFF or raw file, rarely of a JPEG's Exif data). A SubIFD
// may name SubIFDs of its own in the same way.

#include <cstdint>
#include <vector>

#include "EntryRecord.h"
#include "TagTypes.h"

namespace core {

constexpr uint16_t kSubIfdsTag = 0x014A;

// The most SubIFDs followed in all, nested ones included: real files have one to a few.
constexpr uint32_t kMaxSubIfds = 16;

// Whether a 0x014A entry of Type names SubIFDs: its items are offsets of type LONG or IFD.
constexpr bool IsSubIfdsType(uint32_t Type) {
  return Type == kLong || Type == kIfd;
}

// The offsets that Entry, tagged 0x014A, names: its first kMaxSubIfds items as far as they
// were loaded, when its type is LONG or IFD; none for any other type.
std::vector<uint32_t> SubIfdOffsets(const EntryRecord& Entry);

// The listing's heading of SubIFD Number (1 to kMaxSubIfds), Shift-JIS: "下位IFD1" and on,
// after the name of the 0x014A tag, since the report heads the Exif directory "SubIFD".
const char* SubIfdHeading(uint32_t Number);

// Its name in JSON: "SubIFD1" and on.
const char* SubIfdJsonName(uint32_t Number);

}  // namespace core
