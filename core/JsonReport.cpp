#include "JsonReport.h"

#include <cstring>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "EntryTexts.h"
#include "ShiftJis.h"

// Keys keep the order in which they are set, so the object reads like the report; a field
// added later is one more assignment where it belongs.
using Json = nlohmann::ordered_json;

namespace {

// UNDEFINED values show at most this many bytes in hexadecimal.
constexpr uint32_t kMaxUndefinedBytes = 256;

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

// The UTF-8 form of a dictionary name, converted once per name.
const std::string& Utf8Name(std::string_view sjis) {
  thread_local std::unordered_map<std::string_view, std::string> names;
  auto found = names.find(sjis);
  if (found == names.end()) {
    found = names.emplace(sjis, platform::SjisToUtf8(std::string(sjis))).first;
  }
  return found->second;
}

std::string Hex(const uint8_t* bytes, uint32_t size) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text(2 * size_t{size}, '0');
  for (uint32_t i = 0; i < size; ++i) {
    text[2 * i] = digits[bytes[i] >> 4];
    text[2 * i + 1] = digits[bytes[i] & 0x0F];
  }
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

Json Item(const EntryRecord& r, uint32_t k) {
  switch (r.Type) {
    case 5:  // RATIONAL
      return Json::array({RationalNumerator(r, k), RationalDenominator(r, k)});
    case 10:  // SRATIONAL
      return Json::array({static_cast<int32_t>(RationalNumerator(r, k)),
                          static_cast<int32_t>(RationalDenominator(r, k))});
    case 11: {  // FLOAT
      const uint32_t bits = ItemU32(r, k);
      float value = 0;
      std::memcpy(&value, &bits, sizeof value);
      return value;
    }
    case 12:  // DOUBLE
      return DoubleItem(r, k);
    case 6:  // SBYTE, SSHORT, SLONG
    case 8:
    case 9:
      return ItemS32(r, k);
    default:  // BYTE, SHORT, LONG, IFD
      return ItemU32(r, k);
  }
}

// The value as stored: null when it lies (partly) beyond the bytes read or its type is
// unknown; ASCII up to its first zero byte; UNDEFINED in hexadecimal; one number (or one
// pair) for a count of 1, otherwise an array.
Json StoredValue(const EntryRecord& r) {
  if (TypeSize(r.Type) == 0 || !r.ValueComplete()) return nullptr;
  const char* bytes = reinterpret_cast<const char*>(r.Value.Data);
  if (r.Type == 2) {
    const void* zero = r.Value.Size ? std::memchr(bytes, 0, r.Value.Size) : nullptr;
    const size_t length = zero ? static_cast<const char*>(zero) - bytes : r.Value.Size;
    return std::string(bytes, length);
  }
  if (r.Type == 7) return Hex(r.Value.Data, std::min(r.Value.Size, kMaxUndefinedBytes));
  if (r.Count == 1) return Item(r, 0);
  Json items = Json::array();
  for (uint32_t k = 0; k < r.Count; ++k) items.push_back(Item(r, k));
  return items;
}

Json EntryObject(const ExtendedStructure& structure, DirectoryKind kind, const ExtendedEntry& e) {
  const EntryRecord& r = e.Record;
  Json entry;
  entry["tag"] = r.Tag;
  const std::string_view name = EntryName(kind, r.Tag);
  entry["name"] = name.empty() ? Json(nullptr) : Json(Utf8Name(name));
  entry["type"] = r.Type;
  entry["count"] = r.Count;
  entry["position"] = r.Position;
  entry["valueOffset"] = r.ValueInEntry ? Json(nullptr) : Json(r.ValueOffset);
  entry["value"] = StoredValue(r);
  if (r.Type == 7 && r.Count > kMaxUndefinedBytes) entry["length"] = r.Count;
  const std::string text = structure.Decoded ? e.Text : EntryValueText(kind, r);
  entry["text"] = platform::SjisToUtf8(text);
  return entry;
}

Json DirectoryObject(const ExtendedStructure& structure, const ExtendedDirectory& dir) {
  Json object;
  object["name"] = DirectoryName(dir.Kind);
  object["offset"] = dir.Offset;
  Json entries = Json::array();
  for (const ExtendedEntry& entry : dir.Entries) {
    // An entry cut short by the end of the data has nothing whole to give.
    if (entry.Whole) entries.push_back(EntryObject(structure, dir.Kind, entry));
  }
  object["entries"] = std::move(entries);
  object["next"] = dir.Link && *dir.Link != 0 ? Json(*dir.Link) : Json(nullptr);
  return object;
}

bool IsUtf8(const std::string& text) {
  try {
    (void)Json(text).dump();
    return true;
  } catch (const Json::type_error&) {
    return false;
  }
}

}  // namespace

void AppendJsonObject(const JsonFile& File, std::string& Out) {
  Json object;
  object["file"] = File.File;
  // A name that is no UTF-8 shows U+FFFD for its stray bytes; its bytes follow in hex.
  if (!IsUtf8(File.File)) {
    object["fileHex"] = Hex(reinterpret_cast<const uint8_t*>(File.File.data()),
                            static_cast<uint32_t>(File.File.size()));
  }
  object["status"] = StatusText(File.Status);
  if (File.Status != JsonStatus::Ok) object["message"] = platform::SjisToUtf8(File.Message);
  if (const ExtendedStructure* structure = File.Structure) {
    object["byteOrder"] = structure->Order == ByteOrder::Motorola ? "MM" : "II";
    object["tiffOffset"] = structure->TiffOffset;
    Json directories = Json::array();
    for (const ExtendedDirectory& dir : structure->Directories) {
      directories.push_back(DirectoryObject(*structure, dir));
    }
    object["directories"] = std::move(directories);
  }
  Out += object.dump(-1, ' ', false, Json::error_handler_t::replace);
}
