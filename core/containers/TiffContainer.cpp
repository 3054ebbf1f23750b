// TIFF and the raw files built on it: the TIFF header starts the file, and its directories
// may lie anywhere in it, so the file's first bytes are read up to the budget (4 MiB), which
// covers the directories of every camera's raw file seen so far; a directory beyond them is
// listed as far as the bytes go, as a cut JPEG segment is.

#include <algorithm>

#include "ExifLocation.h"

namespace {

// The magic number's name: classic TIFF, Canon's CR2 marker after it, or the variants of
// Olympus (ORF) and Panasonic (RW2) with their own number in bytes 2-3.
std::string MagicName(ContainerKind kind, bool intel) {
  switch (kind) {
    case ContainerKind::Cr2:
      return intel ? "II* CR2" : "MM* CR2";
    case ContainerKind::Orf:
      return "ORF";
    case ContainerKind::Rw2:
      return "IIU RW2";
    default:
      return intel ? "II* TIFF" : "MM* TIFF";
  }
}

}  // namespace

// 0-1 byte order "II" or "MM" | 2-3 magic number (42, or ORF's "RO"/"RS"/"OR", RW2's 0x55)
// | 4-7 offset of IFD0 from the header | 8- the directories and their values.
void LocateTiffExif(ByteWindow& Window, ExifLocation& Location) {
  const Element header{"TIFF ヘッダー", "", 0};
  const uint8_t* start = Window.Need(0, 8, header);
  const bool intel = start[0] == 'I';
  const std::string magic = Location.Kind == ContainerKind::Orf ? FourCharName(start) + " ORF"
                                                                : MagicName(Location.Kind, intel);
  Location.Lines.push_back(StructureLine(0, start, 4, magic));
  const uint32_t ifd0 = intel ? Le32(start + 4) : Be32(start + 4);
  if (ifd0 < 8) throw ContainerFault(header, "IFD0 のオフセットがヘッダーの中を指しています");
  if (ifd0 > Window.FileSize() - 2) throw ContainerFault(header, kPastEnd);

  const int64_t reach = Window.Affordable(0, Window.FileSize());
  Location.Data = Window.Take(0, reach, header);
  Location.Origin = 0;
  Location.Header = {0, intel ? ByteOrder::Intel : ByteOrder::Motorola};
  Location.What = ExifLocation::Result::Found;
}
