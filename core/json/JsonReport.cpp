#include "JsonReport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "EntryTexts.h"
#include "FastFormat.h"
#include "JsonBuffer.h"
#include "JsonText.h"
#include "ShiftJis.h"
#include "SjisJson.h"
#include "SubIfds.h"
#include "TagTypes.h"

namespace core {

// The object is written straight into the output, field after field in the order of the
// report; a field added later is one more Key and value where it belongs.

namespace {

// The most a value shows, so that an object stays bounded whatever the counts say (a few
// thousand entries could otherwise each repeat the same 64 KB): bytes of an UNDEFINED value
// in hexadecimal, items of an array, and characters of an ASCII value.
constexpr uint32_t kMaxUndefinedBytes = 256;
constexpr uint32_t kMaxItems = 256;
constexpr size_t kMaxAsciiBytes = 4096;

const char* StatusText(JsonStatus status) {
  switch (status) {
    case JsonStatus::Ok:
      return "ok";
    case JsonStatus::Refused:
      return "refused";
    case JsonStatus::Failed:
      return "failed";
  }
  return "failed";
}

const char* DirectoryName(DirectoryKind kind) {
  switch (kind) {
    case DirectoryKind::Ifd0:
      return "IFD0";
    case DirectoryKind::Ifd1:
      return "IFD1";
    case DirectoryKind::Exif:
      return "Exif";
    case DirectoryKind::Gps:
      return "GPS";
    case DirectoryKind::Interop:
      return "Interop";
  }
  return "";
}

// The JSON string (quoted, UTF-8, escaped) of each dictionary name met, found by where the
// name's Shift-JIS bytes are and how many: the dictionary's texts are static, so one place
// always holds the same name, and a pointer hashes far quicker than the bytes. Open
// addressing in a table kept at most half full; the names are few, so it stays small.
class NameTable {
 public:
  const std::string& Json(std::string_view sjis) {
    size_t at = Slot(sjis);
    if (slots_[at].Data == sjis.data() && slots_[at].Size == sjis.size()) return slots_[at].Json;
    if (2 * (used_ + 1) > slots_.size()) {
      Rehash();
      at = Slot(sjis);
    }
    Entry& entry = slots_[at];
    entry.Data = sjis.data();
    entry.Size = sjis.size();
    const std::string utf8 = platform::SjisToUtf8(std::string(sjis));
    entry.Json = '"';
    AppendJsonEscaped(utf8, entry.Json);
    entry.Json += '"';
    ++used_;
    return entry.Json;
  }

 private:
  struct Entry {
    const char* Data = nullptr;  // null: a free slot
    size_t Size = 0;
    std::string Json;
  };

  // The slot of Sjis, or the free one where it would go.
  size_t Slot(std::string_view sjis) const {
    const size_t mask = slots_.size() - 1;
    const uint64_t key = reinterpret_cast<uintptr_t>(sjis.data()) ^ (uint64_t{sjis.size()} << 48);
    size_t at = static_cast<size_t>((key * 0x9E3779B97F4A7C15u) >> 40) & mask;
    while (slots_[at].Data && (slots_[at].Data != sjis.data() || slots_[at].Size != sjis.size())) {
      at = (at + 1) & mask;
    }
    return at;
  }

  void Rehash() {
    std::vector<Entry> old(2 * slots_.size());
    old.swap(slots_);
    for (Entry& entry : old) {
      if (entry.Data) slots_[Slot({entry.Data, entry.Size})] = std::move(entry);
    }
  }

  std::vector<Entry> slots_ = std::vector<Entry>(512);
  size_t used_ = 0;
};

std::string Hex(const uint8_t* bytes, uint32_t size) {
  std::string text(2 * size_t{size}, '0');
  FormatHexBytes(bytes, size, text.data());
  return text;
}

// Room for the numbers and keys of an entry's object, its value and text aside.
constexpr size_t kEntryFieldsRoom = 160;
// Room for one item of a value: "[-2147483648,-2147483648]", or a double in its shortest
// form, with the 20 characters that a number writer asks for.
constexpr size_t kItemRoom = 48;

// Shortest form that reads back as Value; null for an infinity or NaN, which JSON lacks.
char* PutDouble(char* at, double value) {
  if (!std::isfinite(value)) return PutLiteral(at, "null");
  return std::to_chars(at, at + kItemRoom, value).ptr;
}

// Bytes as a JSON string.
void PutString(JsonBuffer& out, std::string_view bytes) {
  char* at = out.Room(kMaxEscapedBytes * bytes.size() + 2);
  *at++ = '"';
  at = PutJsonEscaped(bytes, at);
  *at++ = '"';
  out.Done(at);
}

// Text (Shift-JIS) as a JSON string in UTF-8.
void PutSjisString(JsonBuffer& out, std::string_view text) {
  char* at = out.Room(kMaxSjisJsonBytes * text.size() + 2);
  *at++ = '"';
  at = PutSjisAsJson(text, at);
  *at++ = '"';
  out.Done(at);
}

// Item K of the value at At, which has kItemRoom.
char* PutItem(char* at, const EntryRecord& r, uint32_t k) {
  switch (r.Type) {
    case 5:  // RATIONAL
      *at++ = '[';
      at = PutUnsigned(at, RationalNumerator(r, k));
      *at++ = ',';
      at = PutUnsigned(at, RationalDenominator(r, k));
      *at++ = ']';
      return at;
    case 10:  // SRATIONAL
      *at++ = '[';
      at = PutSigned(at, static_cast<int32_t>(RationalNumerator(r, k)));
      *at++ = ',';
      at = PutSigned(at, static_cast<int32_t>(RationalDenominator(r, k)));
      *at++ = ']';
      return at;
    case 11:  // FLOAT
    case 12:  // DOUBLE
      return PutDouble(at, FloatingItem(r, k));
    case 6:  // SBYTE, SSHORT, SLONG
    case 8:
    case 9:
      return PutSigned(at, ItemS32(r, k));
    default:  // BYTE, SHORT, LONG, IFD
      return PutUnsigned(at, ItemU32(r, k));
  }
}

// The value as stored: null when it lies (partly) beyond the bytes read or its type is
// unknown; ASCII up to its first zero byte; UNDEFINED in hexadecimal; one number (or one
// pair) for a count of 1, otherwise an array. True when the value was cut at its limit.
bool PutStoredValue(JsonBuffer& out, const EntryRecord& r) {
  if (TypeSize(r.Type) == 0 || !r.ValueComplete()) {
    out.Put("null");
    return false;
  }
  const char* bytes = reinterpret_cast<const char*>(r.Value.Data);
  if (IsTextType(r.Type)) {
    const void* zero = r.Value.Size ? std::memchr(bytes, 0, r.Value.Size) : nullptr;
    const size_t length = zero ? static_cast<const char*>(zero) - bytes : r.Value.Size;
    PutString(out, std::string_view(bytes, std::min(length, kMaxAsciiBytes)));
    return length > kMaxAsciiBytes;
  }
  if (r.Type == kUndefined) {
    const uint32_t shown = std::min(r.Value.Size, kMaxUndefinedBytes);
    char* at = out.Room(2 * size_t{shown} + 2);
    *at++ = '"';
    FormatHexBytes(r.Value.Data, shown, at);
    at += 2 * size_t{shown};
    *at++ = '"';
    out.Done(at);
    return r.Value.Size > kMaxUndefinedBytes;
  }
  if (r.Count == 1) {
    out.Done(PutItem(out.Room(kItemRoom), r, 0));
    return false;
  }
  const uint32_t shown = std::min(r.Count, kMaxItems);
  char* at = out.Room(kItemRoom * size_t{shown} + 2);
  *at++ = '[';
  for (uint32_t k = 0; k < shown; ++k) {
    if (k != 0) *at++ = ',';
    at = PutItem(at, r, k);
  }
  *at++ = ']';
  out.Done(at);
  return r.Count > kMaxItems;
}

// The object of a whole entry, after a comma unless it is the first of its directory.
void PutEntry(JsonBuffer& out, const ExtendedStructure& structure, DirectoryKind kind,
              const ExtendedEntry& e, bool first) {
  thread_local NameTable names;
  const EntryRecord& r = e.Record;
  char* at = out.Room(kEntryFieldsRoom);
  if (!first) *at++ = ',';
  at = PutLiteral(at, "{\"tag\":");
  at = PutUnsigned(at, r.Tag);
  at = PutLiteral(at, ",\"name\":");
  out.Done(at);
  // The listing's name is the dictionary's, or kUnknownTagName itself for a tag it does
  // not know: that one place tells them apart.
  if (e.Name.data() == kUnknownTagName) {
    out.Put("null");
  } else {
    out.Put(names.Json(e.Name));
  }
  at = out.Room(kEntryFieldsRoom);
  at = PutLiteral(at, ",\"type\":");
  at = PutUnsigned(at, r.Type);
  at = PutLiteral(at, ",\"count\":");
  at = PutUnsigned(at, r.Count);
  at = PutLiteral(at, ",\"position\":");
  at = PutSigned(at, r.Position);
  at = PutLiteral(at, ",\"valueOffset\":");
  at = r.ValueInEntry ? PutLiteral(at, "null") : PutSigned(at, r.ValueOffset);
  at = PutLiteral(at, ",\"value\":");
  out.Done(at);
  const bool cut = PutStoredValue(out, r);
  at = out.Room(kEntryFieldsRoom);
  // A value cut at its limit is followed by its whole count.
  if (cut) {
    at = PutLiteral(at, ",\"length\":");
    at = PutUnsigned(at, r.Count);
  }
  at = PutLiteral(at, ",\"text\":");
  out.Done(at);
  if (structure.Decoded) {
    PutSjisString(out, e.Text);
  } else {
    PutSjisString(out, EntryValueText(kind, r, e.Info));
  }
  out.Put("}");
}

void PutDirectory(JsonBuffer& out, const ExtendedStructure& structure, const ExtendedDirectory& dir,
                  bool first) {
  char* at = out.Room(kEntryFieldsRoom);
  if (!first) *at++ = ',';
  at = PutLiteral(at, "{\"name\":\"");
  const std::string_view name = dir.SubIfd ? SubIfdJsonName(dir.SubIfd) : DirectoryName(dir.Kind);
  std::memcpy(at, name.data(), name.size());
  at += name.size();
  at = PutLiteral(at, "\",\"offset\":");
  at = PutSigned(at, dir.Offset);
  at = PutLiteral(at, ",\"entries\":[");
  out.Done(at);
  bool firstEntry = true;
  for (const ExtendedEntry& entry : dir.Entries) {
    // An entry cut short by the end of the data has nothing whole to give.
    if (!entry.Whole) continue;
    PutEntry(out, structure, dir.Kind, entry, firstEntry);
    firstEntry = false;
  }
  at = out.Room(kEntryFieldsRoom);
  at = PutLiteral(at, "],\"next\":");
  at = dir.Link && *dir.Link != 0 ? PutUnsigned(at, *dir.Link) : PutLiteral(at, "null");
  *at++ = '}';
  out.Done(at);
}

// The array of the directories, in listing order.
void PutDirectories(const ExtendedStructure& structure, std::string& Out) {
  // Room for a few hundred characters an entry, as most take, asked for once; a file of
  // thousands of entries grows it as it goes.
  size_t entries = 0;
  for (const ExtendedDirectory& dir : structure.Directories) entries += dir.Entries.size();
  JsonBuffer out(Out, std::min<size_t>(256 * entries + 256, size_t{1} << 16));
  out.Put("[");
  bool first = true;
  for (const ExtendedDirectory& dir : structure.Directories) {
    PutDirectory(out, structure, dir, first);
    first = false;
  }
  out.Put("]");
}

}  // namespace

void AppendJsonObject(const JsonFile& File, std::string& Out) {
  JsonText json(Out);
  json.OpenObject();
  json.Key("file");
  json.String(File.File);
  // A name that is no UTF-8 shows U+FFFD for its stray bytes; its bytes follow in hex.
  if (!IsValidUtf8(File.File)) {
    json.Key("fileHex");
    json.String(Hex(reinterpret_cast<const uint8_t*>(File.File.data()),
                    static_cast<uint32_t>(File.File.size())));
  }
  json.Key("status");
  json.String(StatusText(File.Status));
  if (File.Status != JsonStatus::Ok) {
    json.Key("message");
    json.String(platform::SjisToUtf8(File.Message));
  }
  if (File.Container) {
    json.Key("container");
    json.String(ContainerName(*File.Container));
  }
  if (const ExtendedStructure* structure = File.Structure) {
    json.Key("byteOrder");
    json.String(structure->Order == ByteOrder::Motorola ? "MM" : "II");
    json.KeySigned("tiffOffset", structure->TiffOffset);
    json.Key("directories");
    // The array straight after its key; the object's writer closes the object after it.
    PutDirectories(*structure, Out);
  }
  json.CloseObject();
}

}  // namespace core
