/*
 * Turns a 0x014A entry into its list of SubIFD offsets, and gives each SubIFD number its listing
 * heading and JSON name from two fixed tables that are indexed by the number minus one.
 */
#include "SubIfds.h"

#include <cassert>

namespace core {

namespace {

const char* const kHeadings[kMaxSubIfds] = {"下位IFD1",  "下位IFD2",  "下位IFD3",  "下位IFD4",
                                            "下位IFD5",  "下位IFD6",  "下位IFD7",  "下位IFD8",
                                            "下位IFD9",  "下位IFD10", "下位IFD11", "下位IFD12",
                                            "下位IFD13", "下位IFD14", "下位IFD15", "下位IFD16"};

const char* const kJsonNames[kMaxSubIfds] = {
    "SubIFD1", "SubIFD2",  "SubIFD3",  "SubIFD4",  "SubIFD5",  "SubIFD6",  "SubIFD7",  "SubIFD8",
    "SubIFD9", "SubIFD10", "SubIFD11", "SubIFD12", "SubIFD13", "SubIFD14", "SubIFD15", "SubIFD16"};

}  // namespace

std::vector<uint32_t> SubIfdOffsets(const EntryRecord& Entry) {
  std::vector<uint32_t> offsets;
  if (!IsSubIfdsType(Entry.Type)) return offsets;
  // The loop stops at the entry's count, at kMaxSubIfds, or at the first item that HasItem
  // rejects. A count of 1000 therefore yields at most 16 offsets.
  for (uint32_t k = 0; k < Entry.Count && k < kMaxSubIfds && HasItem(Entry, k); ++k) {
    offsets.push_back(ItemU32(Entry, k));
  }
  return offsets;
}

const char* SubIfdHeading(uint32_t Number) {
  assert(Number >= 1 && Number <= kMaxSubIfds);
  // The assert only checks in debug builds; Number 1 reads index 0 and Number 16 reads index 15.
  return kHeadings[Number - 1];
}

const char* SubIfdJsonName(uint32_t Number) {
  assert(Number >= 1 && Number <= kMaxSubIfds);
  return kJsonNames[Number - 1];
}

}  // namespace core
