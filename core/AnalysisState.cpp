/*
 * Gives bounds-checked access to the entry tables and builds the HexImage from the load buffer.
 */
#include "AnalysisState.h"

#include <algorithm>
#include <cstring>

#include "FastFormat.h"

namespace core {

EntryRow* EntryTable::RowToWrite(int32_t Index) {
  if (Index < 0 || Index >= limit_) return nullptr;
  // Growing to Index + 1 also adds empty rows for every index skipped before it.
  if (Index >= Size()) rows_.resize(static_cast<size_t>(Index) + 1);
  return &rows_[static_cast<size_t>(Index)];
}

const EntryRow& EntryTable::At(int32_t Index) const {
  // Reads out of range get one shared static empty row, whose reference stays valid.
  static const EntryRow kEmpty;
  if (Index < 0 || Index >= Size()) return kEmpty;
  return rows_[static_cast<size_t>(Index)];
}

void BuildHexImage(const AnalysisState& State, std::string& Image, int32_t ZeroFrom) {
  // ZeroFrom is clamped to 0..15000; ZeroFrom 4000 converts 8000 digits and fills the other 22000
  // with '0'.
  const size_t converted = static_cast<size_t>(std::clamp(ZeroFrom, 0, kLoadBufferSize));
  Image.resize(kHexImageLength);
  FormatHexBytes(State.LoadBuffer.data(), converted, Image.data());
  std::memset(Image.data() + 2 * converted, '0', kHexImageLength - 2 * converted);
}

}  // namespace core
