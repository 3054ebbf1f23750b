/*
 * Reads one 12-byte directory entry in the file's byte order and loads its value bytes, then pulls
 * numbers out of those bytes. ReadEntryRecord must run first; every accessor afterwards reads only
 * Entry.Value, so an item past the loaded bytes gives 0 instead of a read beyond the data.
 * TypeSize sets both how many bytes a value takes and where item K starts.
 */
#include "EntryRecord.h"

#include <algorithm>
#include <cstring>

#include "TagTypes.h"

namespace core {

namespace {

// The widths that entries and their items have, each read in one expression: a loop over
// the bytes that tests the byte order at each byte costs several times as much.
uint32_t Read16(const uint8_t* bytes, ByteOrder order) {
  return order == ByteOrder::Intel ? uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8
                                   : uint32_t{bytes[0]} << 8 | uint32_t{bytes[1]};
}

uint32_t Read32(const uint8_t* bytes, ByteOrder order) {
  // Each byte is widened to 32 bits before shifting, so b3 << 24 is computed unsigned rather than
  // in a signed int.
  const uint32_t b0 = bytes[0], b1 = bytes[1], b2 = bytes[2], b3 = bytes[3];
  return order == ByteOrder::Intel ? b0 | b1 << 8 | b2 << 16 | b3 << 24
                                   : b0 << 24 | b1 << 16 | b2 << 8 | b3;
}

// An item of 1, 2 or 4 bytes (the integer types' sizes).
uint32_t ReadItem(const uint8_t* bytes, uint32_t width, ByteOrder order) {
  if (width == 1) return bytes[0];
  return width == 2 ? Read16(bytes, order) : Read32(bytes, order);
}

// Bytes of item K of the value, or nullptr where it was not loaded whole.
const uint8_t* ItemBytes(const EntryRecord& entry, uint32_t k, uint32_t width) {
  // Computed in 64 bits so that a large K times 8 cannot wrap around to a small offset that passes
  // the check.
  const uint64_t start = uint64_t{k} * width;
  if (width == 0 || start + width > entry.Value.Size) return nullptr;
  return entry.Value.Data + start;
}

}  // namespace

uint32_t TypeSize(uint16_t Type) {
  // Indexed by type number, so IFD (13) reads 4; any other number past the table gives 0 except
  // UTF-8.
  static constexpr uint8_t kSizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
  if (Type == kUtf8) return 1;
  return Type < sizeof kSizes ? kSizes[Type] : 0;
}

EntryRecord ReadEntryRecord(const ByteOrderReader& Reader, int64_t Position, int64_t Base,
                            uint32_t Limit) {
  EntryRecord entry;
  entry.Order = Reader.Order();
  entry.Position = Position;
  const ByteSpan raw = Reader.Bytes(Position, 12);
  if (raw.Size < 12) return entry;
  entry.Tag = static_cast<uint16_t>(Read16(raw.Data, entry.Order));
  entry.Type = static_cast<uint16_t>(Read16(raw.Data + 2, entry.Order));
  entry.Count = Read32(raw.Data + 4, entry.Order);
  entry.ValueSize = uint64_t{TypeSize(entry.Type)} * entry.Count;
  // An unknown type has ValueSize 0 and so counts as inside the field. A SHORT with count 2 takes
  // 4 bytes and is inside; with count 3 it takes 6 and is read from Base + Field.
  entry.ValueInEntry = entry.ValueSize <= 4;
  entry.Field = Read32(raw.Data + 8, entry.Order);
  entry.ValueOffset = entry.ValueInEntry ? Position + 8 : Base + entry.Field;
  // A count of 1e9 LONGs gives a ValueSize of 4e9, but only Limit bytes (65536 by default) are
  // loaded, and ValueComplete is then false.
  const uint64_t wanted = std::min<uint64_t>(entry.ValueSize, Limit);
  entry.Value = Reader.Bytes(entry.ValueOffset, static_cast<int64_t>(wanted));
  return entry;
}

uint32_t ItemU32(const EntryRecord& Entry, uint32_t K) {
  const uint32_t width = TypeSize(Entry.Type);
  // 8-byte types (rationals, DOUBLE) give 0 here.
  if (width > 4) return 0;
  const uint8_t* bytes = ItemBytes(Entry, K, width);
  return bytes ? ReadItem(bytes, width, Entry.Order) : 0;
}

int32_t ItemS32(const EntryRecord& Entry, uint32_t K) {
  const uint32_t width = TypeSize(Entry.Type);
  const uint32_t bits = ItemU32(Entry, K);
  // Casting the low bits sign-extends them: an SSHORT stored as 0xFFFE gives -2.
  if (width == 1) return static_cast<int8_t>(bits & 0xFF);
  if (width == 2) return static_cast<int16_t>(bits & 0xFFFF);
  return static_cast<int32_t>(bits);
}

uint32_t RationalNumerator(const EntryRecord& Entry, uint32_t K) {
  const uint8_t* bytes = ItemBytes(Entry, K, 8);
  return bytes ? Read32(bytes, Entry.Order) : 0;
}

uint32_t RationalDenominator(const EntryRecord& Entry, uint32_t K) {
  const uint8_t* bytes = ItemBytes(Entry, K, 8);
  return bytes ? Read32(bytes + 4, Entry.Order) : 0;
}

double FloatingItem(const EntryRecord& Entry, uint32_t K) {
  if (Entry.Type == kFloat) {
    const uint32_t bits = ItemU32(Entry, K);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  const uint8_t* bytes = ItemBytes(Entry, K, 8);
  if (!bytes) return 0;
  const uint64_t first = Read32(bytes, Entry.Order), second = Read32(bytes + 4, Entry.Order);
  // In Motorola order the first 32-bit word holds the high half; in Intel order the second word
  // does.
  const uint64_t bits =
      Entry.Order == ByteOrder::Motorola ? first << 32 | second : second << 32 | first;
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

bool HasItem(const EntryRecord& Entry, uint32_t K) {
  return ItemBytes(Entry, K, TypeSize(Entry.Type)) != nullptr;
}

}  // namespace core
