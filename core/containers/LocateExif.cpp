/*
 * Tells the container kinds apart by their first bytes and names them, formats the hex structure
 * lines that the readers add, folds runs of chunks into one line, and dispatches LocateExif to the
 * reader of each kind. Any ContainerFault a reader throws becomes a Faulty result with its message
 * as Problem. The ISO and PNG readers end in TakeExifPayload, which reads the TIFF structure from
 * its header on and adds its line. Data survives only for a Found result.
 */
#include <algorithm>
#include <cstring>

#include "ExifLocation.h"
#include "ExtendedEntry.h"
#include "FastFormat.h"

namespace core {

namespace {

// Count is tested first, so memcmp never reads beyond the Count bytes held.
bool StartsWith(const uint8_t* start, size_t count, const char* magic, size_t length) {
  return count >= length && std::memcmp(start, magic, length) == 0;
}

// ISO base media brands of still images (HEIF, HEIC, AVIF and their sequences).
bool IsImageBrand(const uint8_t* brand) {
  static const char* const brands[] = {"heic", "heix", "heim", "heis", "hevc", "hevx", "mif1",
                                       "mif2", "msf1", "avif", "avis", "avci", "jpeg", "MiHE"};
  for (const char* known : brands) {
    if (std::memcmp(brand, known, 4) == 0) return true;
  }
  return false;
}

// 0-3 size | 4-7 "ftyp" | 8-11 major brand | 12-15 minor version | 16- compatible brands.
// Only the brands within the first bytes are looked at.
ContainerKind IsoKind(const uint8_t* start, size_t count) {
  // The brand scan stops at the ftyp box's end or the bytes held, whichever is first: a box of
  // size 32 with 24 bytes held scans the compatible brands at 16 and 20 only. SniffContainer calls
  // this only with at least 16 bytes.
  const size_t size = std::min<size_t>(Be32(start), count);
  // The major brand "crx " is tested before the image brands, so a file with that major brand is
  // always CR3.
  if (std::memcmp(start + 8, "crx ", 4) == 0) return ContainerKind::Cr3;
  if (IsImageBrand(start + 8)) return ContainerKind::Heif;
  for (size_t at = 16; at + 4 <= size; at += 4) {
    if (IsImageBrand(start + at)) return ContainerKind::Heif;
  }
  return ContainerKind::Unknown;
}

}  // namespace

const char* ContainerName(ContainerKind Kind) {
  switch (Kind) {
    case ContainerKind::Jpeg:
      return "JPEG";
    case ContainerKind::Tiff:
      return "TIFF";
    case ContainerKind::Cr2:
      return "CR2";
    case ContainerKind::Orf:
      return "ORF";
    case ContainerKind::Rw2:
      return "RW2";
    case ContainerKind::Heif:
      return "HEIF";
    case ContainerKind::Cr3:
      return "CR3";
    case ContainerKind::Png:
      return "PNG";
    case ContainerKind::WebP:
      return "WebP";
    case ContainerKind::Unknown:
      break;
  }
  return "unknown";
}

ContainerKind SniffContainer(const uint8_t* Start, size_t Count) {
  if (StartsWith(Start, Count, "\xFF\xD8", 2)) return ContainerKind::Jpeg;
  if (StartsWith(Start, Count, "II*\0", 4) || StartsWith(Start, Count, "MM\0*", 4)) {
    // Bytes 8-10 must be held for the CR2 test; with fewer than 11, a TIFF header alone gives
    // Tiff.
    return Count >= 11 && std::memcmp(Start + 8, "CR\x02", 3) == 0 ? ContainerKind::Cr2
                                                                   : ContainerKind::Tiff;
  }
  if (StartsWith(Start, Count, "IIRO", 4) || StartsWith(Start, Count, "IIRS", 4) ||
      StartsWith(Start, Count, "MMOR", 4)) {
    return ContainerKind::Orf;
  }
  if (StartsWith(Start, Count, "IIU\0", 4)) return ContainerKind::Rw2;
  if (StartsWith(Start, Count, "\x89PNG\r\n\x1A\n", 8)) return ContainerKind::Png;
  // Count >= 12 keeps the memcmp of bytes 8-11 within the bytes held.
  if (Count >= 12 && StartsWith(Start, Count, "RIFF", 4) &&
      std::memcmp(Start + 8, "WEBP", 4) == 0) {
    return ContainerKind::WebP;
  }
  // At least 16 bytes, as IsoKind reads the major brand at 8-11 and scans from 16.
  if (Count >= 16 && std::memcmp(Start + 4, "ftyp", 4) == 0) return IsoKind(Start, Count);
  return ContainerKind::Unknown;
}

std::string StructureLine(int64_t Offset, const uint8_t* Stored, size_t Count,
                          std::string_view Name) {
  // The name in the column of the JPEG marker lines' names, or four spaces after longer bytes.
  const size_t hexLength = 2 * Count;
  // Short byte runs are padded so the name starts 12 columns after the prefix: 2 bytes give 4 hex
  // digits and 8 spaces, 3 bytes give 6 and 6, while 4 bytes give 8 digits, and 8 + 4 is not below
  // 12, so 4 spaces.
  const size_t spaces = hexLength + 4 < 12 ? 12 - hexLength : 4;
  char prefix[kMaxFileOffsetPrefix];
  const size_t prefixLength = WriteFileOffsetPrefix(Offset, prefix);
  // The line made once at its length, spaces and all, the rest written in place: an append
  // per part costs more than the line.
  std::string line(prefixLength + hexLength + spaces + Name.size(), ' ');
  char* out = line.data();
  std::memcpy(out, prefix, prefixLength);
  FormatHexBytes(Stored, Count, out + prefixLength);
  // With no name, the line ends in its padding spaces.
  if (!Name.empty()) {
    std::memcpy(out + prefixLength + hexLength + spaces, Name.data(), Name.size());
  }
  return line;
}

std::string FourCharName(const uint8_t* Code) {
  char name[5];
  FourCharName(Code, name);
  return std::string(name, 4);
}

void ChunkLines::Add(int64_t Offset, const uint8_t* Stored, size_t Count, const std::string& Type) {
  // A chunk of the run's type adds no line, only a count: IDAT, IDAT, IDAT, IEND give "IDAT ×3"
  // and then the IEND line.
  if (Type == runType_) {
    ++runLength_;
    return;
  }
  Finish();
  lines_.push_back(StructureLine(Offset, Stored, Count, Type));
  runType_ = Type;
  runLength_ = 1;
}

void ChunkLines::Finish() {
  // The count goes onto the last line, which is the run's first only if nothing else was pushed
  // since Add; the caller must call Finish after the last chunk, or that run's count is lost.
  if (runLength_ > 1) lines_.back() += " ×" + std::to_string(runLength_);
  runType_.clear();
  runLength_ = 0;
}

void TakeExifPayload(ByteWindow& Window, int64_t Offset, int64_t Count, int64_t Header,
                     const Element& What, ExifLocation& Location) {
  // The whole payload must lie inside the file before any of it is read.
  Window.CheckInside(Offset, Count, What);
  // The TIFF structure is read from its header on, as far as the payload and the budget go.
  const int64_t reach = Window.Affordable(Header, Offset + Count - Header);
  Location.Data = Window.Take(Header, reach, What);
  Location.Origin = Header;
  const auto order = TiffHeaderAt(Location.Data, 0);
  if (!order) {
    Location.What = ExifLocation::Result::NoTiffHeader;
    return;
  }
  Location.Header = {Header, *order};
  const bool intel = *order == ByteOrder::Intel;
  Location.Lines.push_back(StructureLine(Header, Location.Data.data(), 4, intel ? "II*" : "MM*"));
  Location.What = ExifLocation::Result::Found;
}

ExifLocation LocateExif(ContainerKind Kind, ByteWindow& Window) {
  ExifLocation location;
  location.Kind = Kind;
  try {
    switch (Kind) {
      case ContainerKind::Tiff:
      case ContainerKind::Cr2:
      case ContainerKind::Orf:
      case ContainerKind::Rw2:
        LocateTiffExif(Window, location);
        break;
      case ContainerKind::Heif:
      case ContainerKind::Cr3:
        LocateIsoExif(Window, location);
        break;
      case ContainerKind::Png:
        LocatePngExif(Window, location);
        break;
      case ContainerKind::WebP:
        LocateWebpExif(Window, location);
        break;
      case ContainerKind::Jpeg:
      case ContainerKind::Unknown:
        location.What = ExifLocation::Result::NoExif;
        break;
    }
  } catch (const ContainerFault& fault) {
    location.What = ExifLocation::Result::Faulty;
    location.Problem = fault.what();
  }
  // A NoTiffHeader or Faulty result may already have filled Data; it is emptied so that only Found
  // carries bytes.
  if (location.What != ExifLocation::Result::Found) location.Data.clear();
  return location;
}

}  // namespace core
