#include "TagDictionary.h"

// Placeholder until the dictionary is filled in.
const TagInfo* FindTag(DirectoryKind, uint16_t) {
  return nullptr;
}
