#include "TagDecoding.h"

// Placeholder until the decodings are filled in.
std::string DecodeEntryValue(DirectoryKind, const EntryRecord&) {
  return std::string();
}
