// PNG: the signature, then chunks up to the eXIf chunk, which holds the TIFF structure. Only
// the chunk headers on the way are read, never the image data between them.

#include <cstring>

#include "ExifLocation.h"

namespace core {

// 0-7 signature 89 "PNG" 0D 0A 1A 0A | chunks: 0-3 length (big-endian, data only)
// | 4-7 type | 8- data | CRC (4 bytes) | eXIf data: the TIFF header, or "Exif\0\0" and then it.
void LocatePngExif(ByteWindow& Window, ExifLocation& Location) {
  const uint8_t* signature = Window.Need(0, 8, {"PNG シグネチャ", "", 0});
  Location.Lines.push_back(StructureLine(0, signature, 8, "PNG"));
  ChunkLines lines(Location.Lines);
  int64_t at = 8;
  for (int64_t count = 0; at < Window.FileSize(); ++count) {
    const uint8_t* head = Window.Need(at, 8, {"チャンク", "", at});
    const std::string type = FourCharName(head + 4);
    const Element chunk{"チャンク", type.c_str(), at};
    if (count >= kMaxElements) throw ContainerFault(chunk, kTooMany);
    const int64_t length = Be32(head);
    // PNG allows lengths up to 2^31 - 1; the data and the CRC must lie inside the file.
    if (length > 0x7FFFFFFF) throw ContainerFault(chunk, kBadField);
    Window.CheckInside(at + 8, length + 4, chunk);
    lines.Add(at, head, 8, type);
    if (type == "eXIf") {
      lines.Finish();
      const uint8_t* data = Window.Need(at + 8, std::min<int64_t>(length, 6), chunk);
      const bool prefixed = length >= 6 && std::memcmp(data, "Exif\0\0", 6) == 0;
      TakeExifPayload(Window, at + 8, length, at + 8 + (prefixed ? 6 : 0), chunk, Location);
      return;
    }
    if (type == "IEND") break;
    at += 12 + length;
  }
  lines.Finish();
  Location.What = ExifLocation::Result::NoExif;
}

}  // namespace core
