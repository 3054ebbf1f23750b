#include "ExtendedEntry.h"

#include <cstring>

#include "FieldOps.h"
#include "HexDigits.h"
#include "TextOps.h"

namespace core {

std::string OffsetLine(int64_t Offset, const std::string& Text) {
  std::string line;
  line.reserve(kMaxOffsetPrefix + Text.size());
  AppendOffsetPrefix(Offset, line);
  line += Text;
  return line;
}

void AppendOffsetPrefix(int64_t Offset, std::string& Out) {
  char prefix[kMaxFileOffsetPrefix];
  Out.append(prefix, WriteFileOffsetPrefix(Offset, prefix));
}

size_t WriteFileOffsetPrefix(int64_t Offset, char* Out) {
  static_assert(kMaxOffsetPrefix <= kMaxFileOffsetPrefix, "room for the listing's own prefix");
  // The listing's own prefix wherever a HexImage position can stand for the offset.
  if (Offset >= 0 && Offset < (int64_t{1} << 30)) {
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

uint32_t FieldNumber(const std::string& Field) {
  if (Field.size() != 6 && Field.size() != 10) return 0;
  uint32_t number = 0;
  for (size_t i = 2; i < Field.size(); ++i) {
    const char c = Field[i];
    number = (number << 4) | static_cast<uint32_t>(c <= '9' ? c - '0' : c - 'A' + 10);
  }
  return number;
}

int64_t ValueOffset(const ExtendedEntry& Entry, int64_t Base, uint32_t Value, int64_t Bytes) {
  if (Bytes >= 0 && Bytes <= 4) return Entry.At + 8;
  return Base + Value;
}

namespace {

// "0x" and Width uppercase hex digits of Number.
template <int Width>
void SetHex(std::string& out, uint32_t number) {
  char text[2 + Width] = {'0', 'x'};
  for (int i = Width - 1; i >= 0; --i, number >>= 4)
    text[2 + i] = platform::kHexDigits[number & 0x0F];
  // Made whole and moved in: for these few characters that costs less than the library's
  // assign or append, which go through a general replace or a copy of any length.
  out = std::string(text, sizeof text);
}

}  // namespace

uint32_t ListedValueField(const EntryRecord& Record) {
  // Items that fit in the field are laid out as an Intel file holds them: the first item
  // in the low bits. Read in Motorola order the field has it in the high bits.
  uint32_t value = Record.Field;
  if (Record.Order == ByteOrder::Motorola) {
    const uint32_t itemSize = TypeSize(Record.Type);
    const bool bytes = itemSize == 1 && Record.Count <= 4;
    const bool shorts = itemSize == 2 && Record.Count <= 2;
    if (bytes) {
      value = (value >> 24) | ((value >> 8) & 0xFF00) | ((value << 8) & 0xFF0000) | (value << 24);
    } else if (shorts) {
      value = (value >> 16) | (value << 16);
    }
  }
  return value;
}

void SetListingFields(ExtendedEntry& Entry) {
  const EntryRecord& record = Entry.Record;
  SetHex<4>(Entry.Tag, record.Tag);
  SetHex<4>(Entry.Type, record.Type);
  SetHex<8>(Entry.Count, record.Count);
  SetHex<8>(Entry.Value, ListedValueField(record));
}

std::string ListedTag(const ExtendedEntry& Entry) {
  if (!Entry.Whole) return Entry.Tag;
  std::string tag;
  SetHex<4>(tag, Entry.Record.Tag);
  return tag;
}

std::string ListedValue(const ExtendedEntry& Entry) {
  if (!Entry.Whole) return Entry.Value;
  std::string value;
  SetHex<8>(value, ListedValueField(Entry.Record));
  return value;
}

int32_t TagField(const ExtendedEntry& Entry) {
  return Entry.Whole ? Entry.Record.Tag : platform::StrToInt(Entry.Tag);
}

int32_t CountField(const ExtendedEntry& Entry) {
  return Entry.Whole ? static_cast<int32_t>(Entry.Record.Count) : platform::StrToInt(Entry.Count);
}

int32_t ValueField(const ExtendedEntry& Entry) {
  return Entry.Whole ? static_cast<int32_t>(ListedValueField(Entry.Record))
                     : platform::StrToInt(Entry.Value);
}

}  // namespace core
