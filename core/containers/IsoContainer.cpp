// ISO base media files (HEIF, HEIC, AVIF): the Exif data is an item of the meta box, named
// "Exif" by its infe entry in iinf and located by its extent in iloc; it may lie anywhere,
// also after the image data. Only the box headers on the way, the meta box's entries and the
// Exif item are read.

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "ExifLocation.h"

namespace core {

namespace {

// A box: 0-3 size (big-endian, the whole box; 1: a 64-bit size follows the type; 0: to the
// end of the enclosing box) | 4-7 type | 8-15 the 64-bit size, when used | then the content.
struct Box {
  int64_t At = 0;
  int64_t Size = 0;
  int64_t HeaderSize = 8;
  char Type[5] = {};  // as FourCharName gives it
  int64_t Content() const { return At + HeaderSize; }
  int64_t End() const { return At + Size; }
  Element Name() const { return {"ボックス", Type, At}; }
  bool Is(const char* type) const { return std::memcmp(Type, type, 4) == 0; }
};

Box ReadBox(ByteWindow& window, int64_t at, int64_t parentEnd) {
  Box box;
  box.At = at;
  const Element where{"ボックス", "", at};
  if (parentEnd - at < 8) throw ContainerFault(where, kPastEnd);
  const uint8_t* head = window.Need(at, 8, where);
  FourCharName(head + 4, box.Type);
  uint64_t size = Be32(head);
  if (size == 1) {
    if (parentEnd - at < 16) throw ContainerFault(box.Name(), kPastEnd);
    size = Be64(window.Need(at + 8, 8, box.Name()));
    box.HeaderSize = 16;
  } else if (size == 0) {
    size = static_cast<uint64_t>(parentEnd - at);
  }
  if (size < static_cast<uint64_t>(box.HeaderSize)) throw ContainerFault(box.Name(), kTooSmall);
  if (size > static_cast<uint64_t>(parentEnd - at)) throw ContainerFault(box.Name(), kPastEnd);
  box.Size = static_cast<int64_t>(size);
  return box;
}

// The boxes from First to End, one level: a box of Type is passed to Visit. At most
// kMaxElements boxes; each box is at least 8 bytes, so the walk always moves on.
template <typename Visit>
void WalkBoxes(ByteWindow& window, int64_t first, int64_t end, Visit visit) {
  int64_t count = 0;
  for (int64_t at = first; at < end; ++count) {
    const Box box = ReadBox(window, at, end);
    if (count >= kMaxElements) throw ContainerFault(box.Name(), kTooMany);
    if (!visit(box)) return;
    at = box.End();
  }
}

std::string HeaderLine(ByteWindow& window, const Box& box, std::string_view name) {
  return StructureLine(box.At, window.Need(box.At, box.HeaderSize, box.Name()),
                       static_cast<size_t>(box.HeaderSize), name);
}

// Reads the fields of a box's content in order, none past the box's end. A box that the
// window's first bytes hold whole, as the meta box's entries mostly are, is read in place.
class FieldReader {
 public:
  FieldReader(ByteWindow& window, const Box& box, int64_t at)
      : window_(window), box_(box), at_(at), held_(window.HeldFirst(box.At, box.Size)) {}
  // The Width bytes (at most 8) of the next field.
  const uint8_t* Field(int width) {
    if (width > box_.End() - at_) throw ContainerFault(box_.Name(), kPastEnd);
    const uint8_t* p = held_ ? held_ + (at_ - box_.At) : window_.Need(at_, width, box_.Name());
    at_ += width;
    return p;
  }
  // A big-endian number of Width bytes: 0 (nothing read), 1, 2, 3, 4 or 8.
  uint64_t Number(int width) {
    if (width == 0) return 0;
    const uint8_t* p = Field(width);
    switch (width) {
      case 1:
        return p[0];
      case 2:
        return Be16(p);
      case 4:
        return Be32(p);
      case 8:
        return Be64(p);
    }
    uint64_t value = 0;
    for (int i = 0; i < width; ++i) value = value << 8 | p[i];
    return value;
  }
  // Passes over a field whose value is not needed: in place where the box is held, else
  // read as Number reads it, so that the same bytes are read and paid for.
  void Pass(int width) {
    if (held_) {
      Skip(width);
    } else {
      Number(width);
    }
  }
  // Whether the box is held whole, so that Skip may pass over fields unread.
  bool Held() const { return held_ != nullptr; }
  // Passes over Count bytes of fields, failing as Number would on the first field past the
  // box's end. Only where the box is held: else bytes not read would not be paid for.
  void Skip(int64_t count) {
    if (count > box_.End() - at_) throw ContainerFault(box_.Name(), kPastEnd);
    at_ += count;
  }
  int64_t At() const { return at_; }

 private:
  ByteWindow& window_;
  const Box& box_;
  int64_t at_;
  const uint8_t* held_;  // the box's first byte among the window's first bytes, or null
};

struct ExifItem {
  uint32_t Id = 0;
  Box Entry;  // its infe box
};

// iinf (full box): 0 version | 1-3 flags | entry count (2 bytes in version 0, else 4)
// | infe boxes. infe (full box) version 2: item ID (2) | protection index (2) | item type
// (4) | name; version 3: item ID (4) | protection index (2) | item type (4) | name. Versions
// 0 and 1 name no type and cannot be the Exif item.
std::optional<ExifItem> FindExifItem(ByteWindow& window, const Box& iinf) {
  FieldReader fields(window, iinf, iinf.Content());
  const int version = static_cast<int>(fields.Number(1));
  fields.Pass(3);
  const uint64_t entries = fields.Number(version == 0 ? 2 : 4);
  std::optional<ExifItem> found;
  uint64_t seen = 0;
  WalkBoxes(window, fields.At(), iinf.End(), [&](const Box& infe) {
    if (seen++ >= entries) return false;
    if (!infe.Is("infe")) return true;
    FieldReader entry(window, infe, infe.Content());
    const int entryVersion = static_cast<int>(entry.Number(1));
    entry.Pass(3);
    if (entryVersion < 2) return true;
    const uint32_t id = static_cast<uint32_t>(entry.Number(entryVersion == 2 ? 2 : 4));
    entry.Pass(2);
    if (std::memcmp(entry.Field(4), "Exif", 4) != 0) return true;
    found = ExifItem{id, infe};
    return false;
  });
  return found;
}

// Where the Exif item's bytes lie: the file offset of its extent, its length, and the file
// offset and size of its entry in iloc, which says so.
struct Extent {
  int64_t Offset = 0;
  int64_t Length = 0;
  int64_t FieldsAt = 0;
  int64_t FieldsSize = 0;
};

// iloc (full box): 0 version (0, 1, 2) | 1-3 flags | 4 offset size, length size (4 bits
// each) | 5 base offset size, index size (versions 1, 2; else reserved) | item count (2
// bytes, 4 in version 2) | items: item ID (2; 4 in version 2) | construction method (2,
// low 4 bits; versions 1, 2) | data reference index (2) | base offset | extent count (2)
// | extents: index (versions 1, 2, when its size is not 0) | offset | length. Sizes are 0,
// 4 or 8 bytes (index also 0). Method 0 counts offsets in the file, method 1 in the meta
// box's idat box.
std::optional<Extent> FindExtent(ByteWindow& window, const Box& iloc, uint32_t id,
                                 const std::optional<Box>& idat) {
  FieldReader fields(window, iloc, iloc.Content());
  const int version = static_cast<int>(fields.Number(1));
  fields.Pass(3);
  if (version > 2) throw ContainerFault(iloc.Name(), kBadField);
  const int sizes = static_cast<int>(fields.Number(2));
  const int offsetSize = sizes >> 12, lengthSize = (sizes >> 8) & 15, baseSize = (sizes >> 4) & 15;
  const int indexSize = version == 0 ? 0 : sizes & 15;
  for (const int size : {offsetSize, lengthSize, baseSize, indexSize}) {
    if (size != 0 && size != 4 && size != 8) throw ContainerFault(iloc.Name(), kBadField);
  }
  const uint64_t items = fields.Number(version < 2 ? 2 : 4);
  for (uint64_t item = 0; item < items; ++item) {
    if (static_cast<int64_t>(item) >= kMaxElements) throw ContainerFault(iloc.Name(), kTooMany);
    const int64_t itemAt = fields.At();
    const uint64_t itemId = fields.Number(version < 2 ? 2 : 4);
    if (itemId != id && fields.Held()) {
      // Another item: only its extent count is read, to pass over the rest of its entry
      // (method, reference, base offset; at most 0xFFFF extents of 24 bytes).
      fields.Skip((version == 0 ? 0 : 2) + 2 + baseSize);
      fields.Skip(static_cast<int64_t>(fields.Number(2)) * (indexSize + offsetSize + lengthSize));
      continue;
    }
    const int method = version == 0 ? 0 : static_cast<int>(fields.Number(2) & 15);
    const uint64_t reference = fields.Number(2);
    const uint64_t base = fields.Number(baseSize);
    const uint64_t extents = fields.Number(2);
    uint64_t offset = 0, length = 0;
    for (uint64_t k = 0; k < extents; ++k) {
      fields.Number(indexSize);
      const uint64_t nextOffset = fields.Number(offsetSize);
      const uint64_t nextLength = fields.Number(lengthSize);
      // Several extents are read as one only where each follows the one before.
      if (k == 0) {
        offset = nextOffset;
      } else if (nextOffset != offset + length || length == 0) {
        if (itemId == id)
          throw ContainerFault(iloc.Name(), "Exif 項目が離れた部分に分かれています");
      }
      length += nextLength;
    }
    if (itemId != id) continue;
    if (extents == 0 || reference != 0 || method > 1) throw ContainerFault(iloc.Name(), kBadField);
    // The region that the offsets count in: the whole file, or the content of idat.
    int64_t regionStart = 0, regionEnd = window.FileSize();
    if (method == 1) {
      if (!idat) throw ContainerFault(iloc.Name(), "idat ボックスがありません");
      regionStart = idat->Content();
      regionEnd = idat->End();
    }
    const uint64_t room = static_cast<uint64_t>(regionEnd - regionStart);
    if (base > room || offset > room - base) throw ContainerFault(iloc.Name(), kPastEnd);
    const uint64_t start = base + offset;
    if (length == 0) length = room - start;  // 0: to the end of the region
    if (length > room - start) throw ContainerFault(iloc.Name(), kPastEnd);
    return Extent{regionStart + static_cast<int64_t>(start), static_cast<int64_t>(length), itemAt,
                  fields.At() - itemAt};
  }
  return std::nullopt;
}

}  // namespace

// ftyp | ... | meta (full box: 0 version | 1-3 flags | boxes: hdlr, pinf, iinf, iloc, idat,
// ...) | ... mdat. Exif item: 0-3 offset of the TIFF header from byte 4 (big-endian) | 4-
// usually "Exif\0\0" | the TIFF header.
void LocateIsoExif(ByteWindow& Window, ExifLocation& Location) {
  if (Location.Kind == ContainerKind::Cr3) {
    // Canon's CR3 keeps IFD0, the Exif directory and the GPS directory as three separate
    // TIFF structures (CMT1, CMT2, CMT4 in a uuid box of moov), each with its own header,
    // which one listing from one header cannot show.
    Location.What = ExifLocation::Result::Faulty;
    Location.Problem =
        "CR3 ファイルの Exif は三つの別々の TIFF 構造に分かれていて、この解析では読めません";
    return;
  }
  // The structure lines at their offsets: at most the seven added below.
  std::vector<std::pair<int64_t, std::string>> lines;
  lines.reserve(7);
  std::optional<Box> meta;
  WalkBoxes(Window, 0, Window.FileSize(), [&](const Box& box) {
    if (box.At == 0) {
      // ftyp: 8-11 major brand, shown with the header.
      if (box.Size < 12) throw ContainerFault(box.Name(), kTooSmall);
      const uint8_t* head = Window.Need(0, 12, box.Name());
      lines.emplace_back(0, StructureLine(0, head, 12, "ftyp " + FourCharName(head + 8)));
    } else if (box.Is("meta")) {
      meta = box;
      return false;
    }
    return true;
  });
  if (!meta) {
    Location.What = ExifLocation::Result::NoExif;
    return;
  }
  if (meta->Size < meta->HeaderSize + 4) throw ContainerFault(meta->Name(), kTooSmall);
  lines.emplace_back(meta->At, HeaderLine(Window, *meta, "meta"));
  std::optional<Box> iinf, iloc, idat;
  WalkBoxes(Window, meta->Content() + 4, meta->End(), [&](const Box& box) {
    if (box.Is("iinf") && !iinf) iinf = box;
    if (box.Is("iloc") && !iloc) iloc = box;
    if (box.Is("idat") && !idat) idat = box;
    return true;
  });
  if (!iinf || !iloc) {
    Location.What = ExifLocation::Result::NoExif;
    return;
  }
  lines.emplace_back(iinf->At, HeaderLine(Window, *iinf, "iinf"));
  const std::optional<ExifItem> item = FindExifItem(Window, *iinf);
  if (!item) {
    Location.What = ExifLocation::Result::NoExif;
    return;
  }
  lines.emplace_back(item->Entry.At, HeaderLine(Window, item->Entry, "infe Exif"));
  lines.emplace_back(iloc->At, HeaderLine(Window, *iloc, "iloc"));
  const std::optional<Extent> extent = FindExtent(Window, *iloc, item->Id, idat);
  if (!extent) throw ContainerFault(iloc->Name(), "Exif 項目の位置がありません");
  // The entry's bytes, at most 32 of them: an entry of many extents is not shown whole.
  const int64_t shown = std::min<int64_t>(extent->FieldsSize, 32);
  lines.emplace_back(
      extent->FieldsAt,
      StructureLine(extent->FieldsAt, Window.Need(extent->FieldsAt, shown, iloc->Name()),
                    static_cast<size_t>(shown), "iloc Exif"));

  const Element payload{"Exif 項目", "", extent->Offset};
  if (extent->Length < 8) throw ContainerFault(payload, kTooSmall);
  // The item in one read, where it is not large: its first field says where in it the TIFF
  // header lies.
  Window.Prefetch(extent->Offset, extent->Length);
  const uint8_t* field = Window.Need(extent->Offset, 4, payload);
  const uint32_t skip = Be32(field);
  if (skip > extent->Length - 8) throw ContainerFault(payload, kBadField);
  lines.emplace_back(extent->Offset, StructureLine(extent->Offset, field, 4, "Exif"));
  // In the order of their offsets, lines at one offset as they were added: an insertion sort,
  // stable and with no buffer, for so few lines.
  for (size_t i = 1; i < lines.size(); ++i) {
    for (size_t j = i; j > 0 && lines[j].first < lines[j - 1].first; --j) {
      std::swap(lines[j], lines[j - 1]);
    }
  }
  Location.Lines.reserve(Location.Lines.size() + lines.size() + 1);  // and the TIFF header's
  for (auto& line : lines) Location.Lines.push_back(std::move(line.second));
  TakeExifPayload(Window, extent->Offset, extent->Length, extent->Offset + 4 + skip, payload,
                  Location);
}

}  // namespace core
