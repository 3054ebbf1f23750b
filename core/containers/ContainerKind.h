#pragma once
// The kinds of file that the extended analysis finds Exif data in, told apart by content.

#include <cstddef>
#include <cstdint>

namespace core {

enum class ContainerKind {
  Unknown,  // none of the below: searched for "Exif" and a TIFF header as a whole
  Jpeg,     // FF D8: the APP1 Exif segment
  Tiff,     // "II*\0" or "MM\0*": TIFF and the raw files built on it (DNG, NEF, ARW, PEF, SRW)
  Cr2,      // a TIFF header followed by "CR" 02
  Orf,      // "IIRO", "IIRS" or "MMOR": a TIFF structure with its own magic number
  Rw2,      // "IIU\0": likewise
  Heif,     // ISO base media with an image brand (heic, heix, mif1, msf1, avif, ...)
  Cr3,      // ISO base media with the brand "crx "
  Png,      // the eXIf chunk
  WebP,     // RIFF "WEBP" with an EXIF chunk
};

// A short ASCII name of Kind for reports and machine output: "JPEG", "TIFF", "CR2", "ORF",
// "RW2", "HEIF", "CR3", "PNG", "WebP", or "unknown".
const char* ContainerName(ContainerKind Kind);

// The kind of a file from its first bytes (at least 16 for every kind to be told).
ContainerKind SniffContainer(const uint8_t* Start, size_t Count);

}  // namespace core
