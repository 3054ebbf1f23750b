#include "JsonReport.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "EntryTexts.h"
#include "FastFormat.h"
#include "JsonText.h"
#include "ShiftJis.h"
#include "SubIfds.h"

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

// Where a dictionary name's bytes are and how many: the same for each use of the name,
// since the dictionary's texts are static, and far quicker to hash than the bytes.
struct NamePlace {
  const char* Data;
  size_t Size;
  bool operator==(const NamePlace& Other) const { return Data == Other.Data && Size == Other.Size; }
};
struct NamePlaceHash {
  size_t operator()(const NamePlace& Place) const {
    return std::hash<const char*>()(Place.Data) ^ Place.Size;
  }
};

// The UTF-8 form of a dictionary name (static text), converted once per name.
const std::string& Utf8Name(std::string_view sjis) {
  thread_local std::unordered_map<NamePlace, std::string, NamePlaceHash> names;
  const NamePlace place{sjis.data(), sjis.size()};
  auto found = names.find(place);
  if (found == names.end()) {
    found = names.emplace(place, platform::SjisToUtf8(std::string(sjis))).first;
  }
  return found->second;
}

std::string Hex(const uint8_t* bytes, uint32_t size) {
  std::string text(2 * size_t{size}, '0');
  FormatHexBytes(bytes, size, text.data());
  return text;
}

// The 8 bytes of DOUBLE item K as one number in the file's order, from its two halves.
double DoubleItem(const EntryRecord& r, uint32_t k) {
  const uint64_t first = RationalNumerator(r, k), second = RationalDenominator(r, k);
  const uint64_t bits =
      r.Order == ByteOrder::Motorola ? first << 32 | second : second << 32 | first;
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void Item(JsonText& json, const EntryRecord& r, uint32_t k) {
  switch (r.Type) {
    case 5:  // RATIONAL
      json.OpenArray();
      json.Unsigned(RationalNumerator(r, k));
      json.Unsigned(RationalDenominator(r, k));
      json.CloseArray();
      return;
    case 10:  // SRATIONAL
      json.OpenArray();
      json.Signed(static_cast<int32_t>(RationalNumerator(r, k)));
      json.Signed(static_cast<int32_t>(RationalDenominator(r, k)));
      json.CloseArray();
      return;
    case 11: {  // FLOAT
      const uint32_t bits = ItemU32(r, k);
      float value = 0;
      std::memcpy(&value, &bits, sizeof value);
      return json.Double(value);
    }
    case 12:  // DOUBLE
      return json.Double(DoubleItem(r, k));
    case 6:  // SBYTE, SSHORT, SLONG
    case 8:
    case 9:
      return json.Signed(ItemS32(r, k));
    default:  // BYTE, SHORT, LONG, IFD
      return json.Unsigned(ItemU32(r, k));
  }
}

// The value as stored: null when it lies (partly) beyond the bytes read or its type is
// unknown; ASCII up to its first zero byte; UNDEFINED in hexadecimal; one number (or one
// pair) for a count of 1, otherwise an array. True when the value was cut at its limit.
bool StoredValue(JsonText& json, const EntryRecord& r) {
  if (TypeSize(r.Type) == 0 || !r.ValueComplete()) {
    json.Null();
    return false;
  }
  const char* bytes = reinterpret_cast<const char*>(r.Value.Data);
  if (r.Type == 2) {
    const void* zero = r.Value.Size ? std::memchr(bytes, 0, r.Value.Size) : nullptr;
    const size_t length = zero ? static_cast<const char*>(zero) - bytes : r.Value.Size;
    json.String(std::string_view(bytes, std::min(length, kMaxAsciiBytes)));
    return length > kMaxAsciiBytes;
  }
  if (r.Type == 7) {
    json.String(Hex(r.Value.Data, std::min(r.Value.Size, kMaxUndefinedBytes)));
    return r.Value.Size > kMaxUndefinedBytes;
  }
  if (r.Count == 1) {
    Item(json, r, 0);
    return false;
  }
  json.OpenArray();
  for (uint32_t k = 0; k < r.Count && k < kMaxItems; ++k) Item(json, r, k);
  json.CloseArray();
  return r.Count > kMaxItems;
}

// Text (Shift-JIS) as a JSON string; most decoded values are plain ASCII, which needs no
// conversion.
void SjisString(JsonText& json, const std::string& text) {
  if (platform::IsAscii(text)) return json.String(text);
  json.String(platform::SjisToUtf8(text));
}

void EntryObject(JsonText& json, const ExtendedStructure& structure, DirectoryKind kind,
                 const ExtendedEntry& e) {
  const EntryRecord& r = e.Record;
  json.OpenObject();
  json.KeyUnsigned("tag", r.Tag);
  json.Key("name");
  const std::string_view name = EntryName(kind, r.Tag);
  name.empty() ? json.Null() : json.String(Utf8Name(name));
  json.KeyUnsigned("type", r.Type);
  json.KeyUnsigned("count", r.Count);
  json.KeySigned("position", r.Position);
  if (r.ValueInEntry) {
    json.Key("valueOffset");
    json.Null();
  } else {
    json.KeySigned("valueOffset", r.ValueOffset);
  }
  json.Key("value");
  // A value cut at its limit is followed by its whole count.
  if (StoredValue(json, r)) json.KeyUnsigned("length", r.Count);
  json.Key("text");
  SjisString(json, structure.Decoded ? e.Text : EntryValueText(kind, r));
  json.CloseObject();
}

void DirectoryObject(JsonText& json, const ExtendedStructure& structure,
                     const ExtendedDirectory& dir) {
  json.OpenObject();
  json.Key("name");
  json.String(dir.SubIfd ? SubIfdJsonName(dir.SubIfd) : DirectoryName(dir.Kind));
  json.KeySigned("offset", dir.Offset);
  json.Key("entries");
  json.OpenArray();
  for (const ExtendedEntry& entry : dir.Entries) {
    // An entry cut short by the end of the data has nothing whole to give.
    if (entry.Whole) EntryObject(json, structure, dir.Kind, entry);
  }
  json.CloseArray();
  json.Key("next");
  dir.Link&&* dir.Link != 0 ? json.Unsigned(*dir.Link) : json.Null();
  json.CloseObject();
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
    json.OpenArray();
    for (const ExtendedDirectory& dir : structure->Directories) {
      DirectoryObject(json, *structure, dir);
    }
    json.CloseArray();
  }
  json.CloseObject();
}

}  // namespace core
