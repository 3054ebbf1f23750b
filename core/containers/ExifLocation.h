#pragma once
// Where a container keeps its Exif data: the structure lines that lead there, the TIFF
// header, and the bytes that hold the TIFF structure, read from the file through a
// ByteWindow. Offsets everywhere count from the start of the file.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ByteWindow.h"
#include "ContainerKind.h"
#include "ExifSegment.h"

namespace core {

struct ExifLocation {
  enum class Result {
    Found,         // Header, Data and Origin hold the TIFF structure
    NoExif,        // the container holds no Exif data
    NoTiffHeader,  // its Exif data does not start with a TIFF header
    Faulty,        // cut short, malformed or not readable here (CR3): Problem says what
  };
  Result What = Result::NoExif;
  ContainerKind Kind = ContainerKind::Unknown;
  std::vector<std::string> Lines;  // the report's structure lines, in file order
  TiffHeader Header;
  std::vector<uint8_t> Data;  // the file's bytes from Origin on
  int64_t Origin = 0;
  std::string Problem;  // Shift-JIS, for Faulty
};

// Finds the Exif data of a file of Kind (not Jpeg or Unknown) through Window. Never
// throws for anything in the file: a fault becomes a Faulty result.
ExifLocation LocateExif(ContainerKind Kind, ByteWindow& Window);

// The structure line of an element: its file offset, its stored bytes in hex, its name.
std::string StructureLine(int64_t Offset, const uint8_t* Stored, size_t Count,
                          std::string_view Name);

// The readers of each container, used by LocateExif. Each fills Location's lines, header and
// data, or returns with What set, and throws ContainerFault for a fault in the file.
void LocateTiffExif(ByteWindow& Window, ExifLocation& Location);
void LocateIsoExif(ByteWindow& Window, ExifLocation& Location);
void LocatePngExif(ByteWindow& Window, ExifLocation& Location);
void LocateWebpExif(ByteWindow& Window, ExifLocation& Location);

// Takes Count bytes at Offset as the Exif payload whose TIFF header starts at Header: reads
// them (up to the budget left), adds the header line and fills Location. NoTiffHeader when
// no TIFF header stands at Header.
void TakeExifPayload(ByteWindow& Window, int64_t Offset, int64_t Count, int64_t Header,
                     const Element& What, ExifLocation& Location);

// The lines of a list of chunks, where a run of chunks of one type (the IDAT chunks of a
// PNG, the frames of an animation) is listed once, its name followed by " ×N".
class ChunkLines {
 public:
  explicit ChunkLines(std::vector<std::string>& Lines) : lines_(Lines) {}
  void Add(int64_t Offset, const uint8_t* Stored, size_t Count, const std::string& Type);
  void Finish();

 private:
  std::vector<std::string>& lines_;
  std::string runType_;
  int64_t runLength_ = 0;
};

// A four-character code as a name: its bytes, with '?' for any that is not printable ASCII.
std::string FourCharName(const uint8_t* Code);
// The same name into Out, ended by a zero, with no string made.
inline void FourCharName(const uint8_t* Code, char (&Out)[5]) {
  for (int i = 0; i < 4; ++i) {
    const char c = static_cast<char>(Code[i]);
    Out[i] = c < 0x20 || c > 0x7E ? '?' : c;
  }
  Out[4] = '\0';
}

}  // namespace core
