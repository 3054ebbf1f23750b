#pragma once
// One directory entry, read once in the file's byte order. The listing line, the decoded
// line and the JSON object of an entry are all derived from this record.

#include <cstdint>

#include "ByteOrderReader.h"

namespace core {

// The directories that the extended analysis lists.
enum class DirectoryKind { Ifd0, Ifd1, Exif, Gps, Interop };

struct EntryRecord {
  uint16_t Tag = 0;
  uint16_t Type = 0;
  uint32_t Count = 0;
  int64_t Position = 0;      // file offset of the entry's first byte
  int64_t ValueOffset = 0;   // file offset of the value's first byte (Position + 8 when inside)
  bool ValueInEntry = true;  // the value fits in the entry's 4-byte field
  uint32_t Field = 0;        // the entry's last 4 bytes as one number in the file's order
  uint64_t ValueSize = 0;    // bytes the value takes: Count items of the type (0: unknown type)
  ByteSpan Value;            // the value's loaded bytes: fewer than ValueSize where data ends
  ByteOrder Order = ByteOrder::Intel;

  // Whether every byte of the value was loaded.
  bool ValueComplete() const { return Value.Size == ValueSize; }
};

// Bytes per item of a TIFF type: 1 BYTE, 2 ASCII, 3 SHORT, 4 LONG, 5 RATIONAL, 6 SBYTE,
// 7 UNDEFINED, 8 SSHORT, 9 SLONG, 10 SRATIONAL, 11 FLOAT, 12 DOUBLE, 13 IFD, and 129 UTF-8
// (Exif 3.0's text type); 0 for others.
uint32_t TypeSize(uint16_t Type);

// The entry whose 12 bytes start at file offset Position, in a TIFF structure whose header
// starts at Base. Reads nothing outside Reader's data; the caller makes sure that the 12
// bytes were loaded. Value holds at most Limit bytes, so that a huge count costs nothing.
EntryRecord ReadEntryRecord(const ByteOrderReader& Reader, int64_t Position, int64_t Base,
                            uint32_t Limit = 1 << 16);

// Numbers of the value in the file's byte order. Item K of the value; 0 past the loaded bytes.
uint32_t ItemU32(const EntryRecord& Entry, uint32_t K);  // BYTE, SHORT, LONG (unsigned)
int32_t ItemS32(const EntryRecord& Entry, uint32_t K);   // SBYTE, SSHORT, SLONG (signed)
// Numerator and denominator of rational item K (RATIONAL or SRATIONAL, as stored bits).
uint32_t RationalNumerator(const EntryRecord& Entry, uint32_t K);
uint32_t RationalDenominator(const EntryRecord& Entry, uint32_t K);
// Item K of a FLOAT or DOUBLE value as a number; 0 past the loaded bytes.
double FloatingItem(const EntryRecord& Entry, uint32_t K);
// Whether item K of the value was loaded whole.
bool HasItem(const EntryRecord& Entry, uint32_t K);

}  // namespace core
