#pragma once
// An index of a table of rows sorted by tag, made at compile time: a tag's row is found by two
// reads, without a search.

#include <cstddef>
#include <cstdint>

namespace core {

// The most high bytes that the tags of one table have.
inline constexpr size_t kMaxTagBlocks = 16;

// The block of a tag's high byte, then the row of its low byte in that block. Both hold
// numbers plus one: 0 is none. One type for every table, so that the look-up is one function.
struct TagIndex {
  uint8_t Block[256] = {};
  uint8_t Row[kMaxTagBlocks][256] = {};
};

// Whether the rows of Table are sorted by tag, each tag once.
template <typename Row, size_t N>
constexpr bool SortedByTag(const Row (&Table)[N]) {
  for (size_t k = 1; k < N; ++k) {
    if (Table[k - 1].Tag >= Table[k].Tag) return false;
  }
  return true;
}

// The number of high bytes that the tags of Table, sorted by tag, have.
template <typename Row, size_t N>
constexpr size_t HighBytes(const Row (&Table)[N]) {
  size_t count = 0;
  for (size_t row = 0; row < N; ++row) {
    if (row == 0 || (Table[row - 1].Tag >> 8) != (Table[row].Tag >> 8)) ++count;
  }
  return count;
}

// The index of Table, sorted by tag, whose tags have at most kMaxTagBlocks high bytes.
template <typename Row, size_t N>
constexpr TagIndex MakeTagIndex(const Row (&Table)[N]) {
  static_assert(N < 255, "rows are numbered in a byte");
  TagIndex index;
  size_t blocks = 0;
  for (size_t row = 0; row < N; ++row) {
    const size_t high = Table[row].Tag >> 8;
    if (index.Block[high] == 0) index.Block[high] = static_cast<uint8_t>(++blocks);
    index.Row[index.Block[high] - 1][Table[row].Tag & 0xFF] = static_cast<uint8_t>(row + 1);
  }
  return index;
}

// The row of Table tagged Tag, or nullptr.
template <typename Row>
const Row* FindRow(const Row* Table, const TagIndex& Index, uint16_t Tag) {
  const uint8_t block = Index.Block[Tag >> 8];
  if (block == 0) return nullptr;
  const uint8_t row = Index.Row[block - 1][Tag & 0xFF];
  return row == 0 ? nullptr : Table + (row - 1);
}

}  // namespace core
