#pragma once
// The enumerations of the standard (and of the TIFF tags photographs carry): the name of
// each defined code, in Japanese.

#include <cstdint>

#include "EntryRecord.h"

namespace core {

struct EnumerationItem {
  uint32_t Code = 0;
  const char* Name = nullptr;  // Shift-JIS
};

struct Enumeration {
  const EnumerationItem* Items = nullptr;
  uint32_t Size = 0;
  // The name of Code, or nullptr when the code is not defined.
  const char* NameOf(uint32_t Code) const;
};

// The enumeration of the numeric tag Tag in a directory of Kind, or nullptr when its value
// is no enumeration.
const Enumeration* FindEnumeration(DirectoryKind Kind, uint16_t Tag);

// The enumeration of the one-letter ASCII GPS references (N/S, E/W, K/M/N, T/M, A/V, 2/3),
// or nullptr for any other GPS tag.
const Enumeration* FindGpsLetters(uint16_t Tag);

}  // namespace core
