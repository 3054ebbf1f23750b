// WebP: a RIFF file of form "WEBP" whose EXIF chunk holds the TIFF structure. Only the chunk
// headers on the way are read.

#include <algorithm>
#include <cstring>

#include "ExifLocation.h"

namespace core {

// 0-3 "RIFF" | 4-7 size of what follows (little-endian) | 8-11 "WEBP" | chunks: 0-3 code
// | 4-7 data size (little-endian) | 8- data, padded to an even size | EXIF data: the TIFF
// header, or "Exif\0\0" and then it.
void LocateWebpExif(ByteWindow& Window, ExifLocation& Location) {
  const Element riff{"RIFF ヘッダー", "", 0};
  const uint8_t* head = Window.Need(0, 12, riff);
  Location.Lines.push_back(StructureLine(0, head, 12, "RIFF WEBP"));
  // The chunks end where the RIFF size says, or where the file ends before that.
  const int64_t end = std::min<int64_t>(Window.FileSize(), int64_t{8} + Le32(head + 4));
  ChunkLines lines(Location.Lines);
  int64_t at = 12;
  for (int64_t count = 0; at + 8 <= end; ++count) {
    const uint8_t* header = Window.Need(at, 8, {"チャンク", "", at});
    const std::string code = FourCharName(header);
    const Element chunk{"チャンク", code.c_str(), at};
    if (count >= kMaxElements) throw ContainerFault(chunk, kTooMany);
    const int64_t size = Le32(header + 4);
    if (size > end - at - 8) throw ContainerFault(chunk, kPastEnd);
    lines.Add(at, header, 8, code);
    if (code == "EXIF") {
      lines.Finish();
      const uint8_t* data = Window.Need(at + 8, std::min<int64_t>(size, 6), chunk);
      const bool prefixed = size >= 6 && std::memcmp(data, "Exif\0\0", 6) == 0;
      TakeExifPayload(Window, at + 8, size, at + 8 + (prefixed ? 6 : 0), chunk, Location);
      return;
    }
    at += 8 + size + (size & 1);
  }
  lines.Finish();
  Location.What = ExifLocation::Result::NoExif;
}

}  // namespace core
