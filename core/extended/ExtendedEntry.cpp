/*
 * Formats and reads the listing fields of one extended directory entry. A whole entry answers from
 * its EntryRecord; a cut entry answers from the hex digit strings in its CutFields, reached
 * through CutOf, which falls back to one shared empty set when Cut is null. FieldNumber turns
 * those "0x" strings into numbers, and ListedValueField reorders a Motorola record's value field
 * so that it lists as an Intel file holds it. WriteFileOffsetPrefix and OffsetLine build the hex
 * offset that starts each listing line.
 */
#include "ExtendedEntry.h"

#include <cassert>
#include <cstring>

#include "FastFormat.h"
#include "FieldOps.h"
#include "HexDigits.h"
#include "TextOps.h"

namespace core {

std::string OffsetLine(int64_t Offset, const std::string& Text) {
  std::string line;
  char prefix[kMaxFileOffsetPrefix];
  const size_t length = WriteFileOffsetPrefix(Offset, prefix);
  line.reserve(length + Text.size());
  line.append(prefix, length);
  line += Text;
  return line;
}

size_t WriteFileOffsetPrefix(int64_t Offset, char* Out) {
  static_assert(kMaxOffsetPrefix <= kMaxFileOffsetPrefix, "room for the listing's own prefix");
  // The listing's own prefix wherever a HexImage position can stand for the offset.
  if (Offset >= 0 && Offset < (int64_t{1} << 30)) {
    // Offsets below 2^30 keep 2 * Offset + 1 below 2^31, so it fits int32_t; offset 0x10 passes
    // 33.
    return WriteOffsetPrefix(static_cast<int32_t>(2 * Offset + 1), Out);
  }
  // At least five digits, at most sixteen.
  int digits = 5;
  while (digits < 16 && (static_cast<uint64_t>(Offset) >> (4 * digits)) != 0) ++digits;
  for (int i = 0; i < digits; ++i) {
    Out[i] = platform::kHexDigits[(static_cast<uint64_t>(Offset) >> (4 * (digits - 1 - i))) & 0x0F];
  }
  std::memcpy(Out + digits, "H  : ", 5);
  return static_cast<size_t>(digits) + 5;
}

namespace {

// The fields of an entry that has none: empty, made before main.
const CutFields kNoCutFields;

}  // namespace

const CutFields& CutOf(const ExtendedEntry& Entry) {
  // A null Cut, as every whole entry has, reads as empty fields, so callers never dereference
  // null.
  return Entry.Cut ? *Entry.Cut : kNoCutFields;
}

uint32_t FieldNumber(const std::string& Field) {
  // Only "0x" with 4 or 8 digits is complete; shorter cut fields give 0. Digits are taken as
  // uppercase: "0x010F" gives 271.
  if (Field.size() != 6 && Field.size() != 10) return 0;
  uint32_t number = 0;
  for (size_t i = 2; i < Field.size(); ++i) {
    const char c = Field[i];
    number = (number << 4) | static_cast<uint32_t>(c <= '9' ? c - '0' : c - 'A' + 10);
  }
  return number;
}

int64_t ValueOffset(const ExtendedEntry& Entry, int64_t Base, uint32_t Value, int64_t Bytes) {
  // Up to 4 bytes sit in the value field, 8 bytes past the tag, type and count; a negative Bytes
  // is treated as an offset.
  if (Bytes >= 0 && Bytes <= 4) return Entry.At + 8;
  return Base + Value;
}

namespace {

// "0x" and Width uppercase hex digits of Number written at Out; returns the end.
template <int Width>
char* PutHex(char* out, uint32_t number) {
  static_assert(Width % 2 == 0, "whole bytes");
  uint8_t bytes[Width / 2];
  // Fills from the last byte, so the most significant byte comes first and the digits read as the
  // number.
  for (int i = Width / 2 - 1; i >= 0; --i, number >>= 8) bytes[i] = static_cast<uint8_t>(number);
  out[0] = '0';
  out[1] = 'x';
  FormatHexBytesPlain(bytes, sizeof bytes, out + 2);
  return out + 2 + Width;
}

template <int Width>
std::string Hex(uint32_t number) {
  char text[2 + Width];
  PutHex<Width>(text, number);
  return std::string(text, sizeof text);
}

char* PutField(char* out, const std::string& field) {
  assert(field.size() <= 10);
  std::memcpy(out, field.data(), field.size());
  return out + field.size();
}

}  // namespace

uint32_t ListedValueField(const EntryRecord& Record) {
  // Items that fit in the field are laid out as an Intel file holds them: the first item
  // in the low bits. Read in Motorola order the field has it in the high bits.
  uint32_t value = Record.Field;
  if (Record.Order == ByteOrder::Motorola) {
    const uint32_t itemSize = TypeSize(Record.Type);
    // Only items that fit the 4-byte field are reordered; a longer value's field is an offset and
    // stays as read.
    const bool bytes = itemSize == 1 && Record.Count <= 4;
    const bool shorts = itemSize == 2 && Record.Count <= 2;
    if (bytes) {
      // Full byte reversal: two BYTEs 'A','B' read in Motorola order as 0x41420000 become
      // 0x00004241, the first item in the low byte.
      value = (value >> 24) | ((value >> 8) & 0xFF00) | ((value << 8) & 0xFF0000) | (value << 24);
    } else if (shorts) {
      // Swapping the halves puts the first SHORT in the low 16 bits.
      value = (value >> 16) | (value << 16);
    }
  }
  return value;
}

uint32_t CountNumber(const ExtendedEntry& Entry) {
  return Entry.Whole ? Entry.Record.Count : FieldNumber(CutOf(Entry).Count);
}

uint32_t ValueNumber(const ExtendedEntry& Entry) {
  return Entry.Whole ? ListedValueField(Entry.Record) : FieldNumber(CutOf(Entry).Value);
}

size_t WriteListedFields(const ExtendedEntry& Entry, char* Out) {
  char* put = Out;
  if (Entry.Whole) {
    const EntryRecord& record = Entry.Record;
    put = PutHex<4>(put, record.Tag);
    *put++ = ' ';
    put = PutHex<4>(put, record.Type);
    *put++ = ' ';
    put = PutHex<8>(put, record.Count);
    *put++ = ' ';
    put = PutHex<8>(put, ListedValueField(record));
    *put++ = ' ';
  } else {
    const CutFields& cut = CutOf(Entry);
    // Each cut field is at most 10 characters plus its space, which keeps the output within
    // kMaxListedFields.
    for (const std::string* field : {&cut.Tag, &cut.Type, &cut.Count, &cut.Value}) {
      put = PutField(put, *field);
      *put++ = ' ';
    }
  }
  return static_cast<size_t>(put - Out);
}

size_t WriteListedTag(const ExtendedEntry& Entry, char* Out) {
  const char* end =
      Entry.Whole ? PutHex<4>(Out, Entry.Record.Tag) : PutField(Out, CutOf(Entry).Tag);
  return static_cast<size_t>(end - Out);
}

std::string ListedTag(const ExtendedEntry& Entry) {
  return Entry.Whole ? Hex<4>(Entry.Record.Tag) : CutOf(Entry).Tag;
}

std::string ListedType(const ExtendedEntry& Entry) {
  return Entry.Whole ? Hex<4>(Entry.Record.Type) : CutOf(Entry).Type;
}

std::string ListedCount(const ExtendedEntry& Entry) {
  return Entry.Whole ? Hex<8>(Entry.Record.Count) : CutOf(Entry).Count;
}

std::string ListedValue(const ExtendedEntry& Entry) {
  return Entry.Whole ? Hex<8>(ListedValueField(Entry.Record)) : CutOf(Entry).Value;
}

int32_t TagField(const ExtendedEntry& Entry) {
  // A whole entry's tag needs no parsing; only the cut digits go through StrToInt.
  return Entry.Whole ? Entry.Record.Tag : platform::StrToInt(CutOf(Entry).Tag);
}

int32_t CountField(const ExtendedEntry& Entry) {
  return Entry.Whole ? static_cast<int32_t>(Entry.Record.Count)
                     : platform::StrToInt(CutOf(Entry).Count);
}

int32_t ValueField(const ExtendedEntry& Entry) {
  return Entry.Whole ? static_cast<int32_t>(ListedValueField(Entry.Record))
                     : platform::StrToInt(CutOf(Entry).Value);
}

}  // namespace core
