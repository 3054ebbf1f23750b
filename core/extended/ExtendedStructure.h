#pragma once
// What the extended listing read: the directories in the order listed, each with its
// entries. The report's lines and the JSON object of a file are both made from it.

#include <cstdint>
#include <optional>
#include <vector>

#include "ByteOrderReader.h"
#include "ContainerKind.h"
#include "ExtendedEntry.h"

namespace core {

struct ExtendedDirectory {
  DirectoryKind Kind = DirectoryKind::Ifd0;
  // As the listing heads it: IFD0, IFD1, 下位IFD1 and on, SubIFD, InteropIFD, GPSIFD.
  const char* Name = "";
  uint32_t SubIfd = 0;  // its number among the SubIFDs (tag 0x014A), from 1; 0 for the others
  int64_t Offset = 0;   // file offset of its entry count
  std::vector<ExtendedEntry> Entries;
  std::optional<uint32_t> Link;  // the link to the next directory, when it was loaded
};

struct ExtendedStructure {
  // The kind of file, once its first bytes were read (refused files too).
  std::optional<ContainerKind> Container;
  ByteOrder Order = ByteOrder::Intel;
  int64_t TiffOffset = 0;  // file offset of the TIFF header
  // At most the five kinds and kMaxSubIfds SubIFDs (read with IFD0's dictionary, Kind
  // Ifd0); a directory at the place of an earlier one is not added, except that the Exif,
  // interoperability and GPS directories are added where a SubIFD was.
  std::vector<ExtendedDirectory> Directories;
  bool Decoded = false;  // every entry's Text was set by the decoded section
  // Set by a caller that wants only this structure (the JSON form): the listing then walks
  // the directories and converts every field that the report converts, failing where it
  // fails, but writes no entry lines, no GPS and no decoded section, and sets no Text.
  bool WalkOnly = false;
  // The loaded bytes that the records point into, when the caller keeps them here.
  std::vector<uint8_t> Bytes;
};

}  // namespace core
