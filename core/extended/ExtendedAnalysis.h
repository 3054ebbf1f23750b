#pragma once
// The extended analysis: the report of the standard analysis, line for line in the same
// formats, for a TIFF structure in either byte order anywhere in the loaded bytes, with the
// interoperability and GPS directories listed after the Exif directory, each entry line
// ending in the tag's name, a GPS section after the interpretation and, last, every listed
// entry again with its name and its value as a person reads it.

#include <cstdint>
#include <string>
#include <vector>

#include "ExifSegment.h"
#include "ExtendedStructure.h"
#include "Strings.h"

namespace core {

// Clears Report and appends the report of Data, the loaded start of the file, whose TIFF
// header is Header. Offsets on the lines count from the start of the file. A field that a
// conversion needs but that lies beyond Data raises EConvertError; the lines appended until
// then stay. When Structure is given, it receives the directories and entries read (those
// read before an error too); its records point into Data.
void AnalyzeExifExtended(const std::vector<uint8_t>& Data, const TiffHeader& Header,
                         platform::TStrings& Report, ExtendedStructure* Structure = nullptr);

// The same for the TIFF structure of another container: Data holds the file's bytes from
// file offset Origin on, and StructureLines, the lines of the container's elements on the
// way to the TIFF header, stand in place of the JPEG marker lines.
void AnalyzeExifExtended(const std::vector<uint8_t>& Data, int64_t Origin, const TiffHeader& Header,
                         const std::vector<std::string>& StructureLines, platform::TStrings& Report,
                         ExtendedStructure* Structure = nullptr);

}  // namespace core
