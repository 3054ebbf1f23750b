/*
 * Reads every byte through Bytes, the one bounds check, so StoredHex and NumberText come out
 * shorter where the data ends.
 */
#include "ByteOrderReader.h"

#include <algorithm>

#include "FastFormat.h"
#include "HexDigits.h"

using platform::PutHexByte;

namespace core {

ByteSpan ByteOrderReader::Bytes(int64_t Offset, int64_t Count) const {
  const int64_t size = static_cast<int64_t>(data_.size());
  if (Offset < origin_ || Count <= 0) return {};
  // Cannot overflow: Offset is at least origin_, which is never negative.
  const int64_t at = Offset - origin_;
  // Offsets at or past the data's end give an empty span.
  if (at >= size) return {};
  // For example, with 100 bytes of data, at 98 and Count 4, only 2 bytes are given.
  const int64_t available = std::min(Count, size - at);
  return {data_.data() + at, static_cast<uint32_t>(available)};
}

std::string ByteOrderReader::StoredHex(int64_t Offset, int64_t Count) const {
  const ByteSpan span = Bytes(Offset, Count);
  std::string out(2 * size_t{span.Size}, '0');
  FormatHexBytes(span.Data, span.Size, out.data());
  return out;
}

std::string ByteOrderReader::NumberText(int64_t Offset, int64_t Width) const {
  const ByteSpan span = Bytes(Offset, Width);
  // Only out[1] keeps its 'x', making "0x"; PutHexByte overwrites the rest.
  std::string out(2 + 2 * size_t{span.Size}, 'x');
  out[0] = '0';
  char* put = out.data() + 2;
  for (uint32_t i = 0; i < span.Size; ++i) {
    // Intel stores the least significant byte first, so its bytes are walked from the last; bytes
    // 34 12 give "0x1234".
    const uint32_t at = order_ == ByteOrder::Intel ? span.Size - 1 - i : i;
    put = PutHexByte(span.Data[at], put);
  }
  return out;
}

}  // namespace core
