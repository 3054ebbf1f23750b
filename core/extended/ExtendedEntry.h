#pragma once
// One directory entry as the extended analysis lists it, and the small readings that its
// listing and its interpretation share.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ByteOrderReader.h"
#include "EntryRecord.h"
#include "TagDictionary.h"

namespace core {

// The listing fields of an entry cut short by the end of the data: the digits of the bytes
// that remain of each field, as the hex listing reads them.
struct CutFields {
  std::string Tag;    // "0x" and up to 4 digits, in reading order
  std::string Type;   // "0x" and up to 4 digits
  std::string Count;  // "0x" and up to 8 digits
  std::string Value;  // "0x" and up to 8 digits: the value, or its offset from the TIFF header
};

struct ExtendedEntry {
  int64_t At = 0;  // file offset of the entry's first byte
  // The entry read once in the file's byte order, when it is whole; its listing is written
  // from it (see WriteListedFields).
  EntryRecord Record;
  bool Whole = false;             // all 12 bytes were loaded and Record holds them
  const TagInfo* Info = nullptr;  // the dictionary's entry for the tag, when whole and known
  std::string_view Name;          // the tag's name as listed (Shift-JIS, static)
  std::string Text;  // the decoded value (Shift-JIS), once the decoded section is written
  // The listing fields of an entry that is not whole; none for a whole one, which keeps its
  // entries small.
  std::shared_ptr<const CutFields> Cut;
};

// The listing fields of an entry that is not whole; empty ones where there are none.
const CutFields& CutOf(const ExtendedEntry& Entry);

// The file offset as at least five uppercase hex digits, "H  : ", then Text: the prefix of
// every listing line.
std::string OffsetLine(int64_t Offset, const std::string& Text);
// The same prefix written at Out, which has room for kMaxFileOffsetPrefix characters;
// returns how many it wrote.
constexpr size_t kMaxFileOffsetPrefix = 16 + 5;
size_t WriteFileOffsetPrefix(int64_t Offset, char* Out);

// The number of a complete "0x" field of an entry; 0 when the field was cut short.
uint32_t FieldNumber(const std::string& Field);

// The tag of Entry: from its record when it is whole, else FieldNumber of its listed tag.
inline uint32_t TagNumber(const ExtendedEntry& Entry) {
  return Entry.Whole ? Entry.Record.Tag : FieldNumber(CutOf(Entry).Tag);
}

// The file offset of an entry's value of Bytes bytes: inside the entry itself when it fits
// in the 4-byte value field, otherwise Value counted from the TIFF header at Base.
int64_t ValueOffset(const ExtendedEntry& Entry, int64_t Base, uint32_t Value, int64_t Bytes);

// The number that the value field of a whole entry lists.
uint32_t ListedValueField(const EntryRecord& Record);

// The count and value fields as numbers: from the record when the entry is whole, else
// FieldNumber of the listed digits (0 when cut short).
uint32_t CountNumber(const ExtendedEntry& Entry);
uint32_t ValueNumber(const ExtendedEntry& Entry);

// The room that WriteListedFields needs: four fields of at most ten characters, each with
// its space.
constexpr size_t kMaxListedFields = 4 * 11;
// Writes the listing fields of Entry at Out, each followed by a space, and returns how many
// characters it wrote. A whole entry's come from its record: tag, type and count in reading
// order, and the value field as an Intel file holds it (see ListedValueField);
// a cut entry's are its listed digits.
size_t WriteListedFields(const ExtendedEntry& Entry, char* Out);
// Writes the tag field as listed at Out (room for ten characters); returns its length.
size_t WriteListedTag(const ExtendedEntry& Entry, char* Out);

// The fields as listed, made from the record when the entry is whole.
std::string ListedTag(const ExtendedEntry& Entry);
std::string ListedType(const ExtendedEntry& Entry);
std::string ListedCount(const ExtendedEntry& Entry);
std::string ListedValue(const ExtendedEntry& Entry);
// The tag, count and value fields as StrToInt converts their listed digits: from the
// record when the entry is whole, else converted (raising EConvertError where it fails).
int32_t TagField(const ExtendedEntry& Entry);
int32_t CountField(const ExtendedEntry& Entry);
int32_t ValueField(const ExtendedEntry& Entry);

}  // namespace core
