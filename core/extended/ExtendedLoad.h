#pragma once
// The file-selection command with the extended analysis: recognises the file by its content
// (JPEG, TIFF and the raw files built on it, HEIF, PNG, WebP), reads it as far as the way to
// its Exif data needs, finds the TIFF header in either byte order and writes the extended
// report.

#include <cstdint>
#include <string>
#include <vector>

#include "AnalysisState.h"
#include "ContainerKind.h"
#include "ExtendedStructure.h"
#include "LoadFile.h"
#include "Strings.h"

namespace core {

class ByteSource;

// How far into a file the Exif segment is looked for: a segment must start before this
// offset, and the load ends where that segment ends (at most 64 KB further).
constexpr int64_t kExtendedLookLimit = 1 << 20;

// The bytes that the extended analysis reads of File: its first 10000 bytes (as the
// standard load), or more when its Exif segment reaches further, up to that segment's end.
// Empty with a false result when the file cannot be read.
bool LoadExtendedBytes(const std::string& File, std::vector<uint8_t>& Bytes);

// What the extended command did: its outcome, the kind of file it found, and for a
// Malformed outcome what is wrong (Shift-JIS), e.g. "ボックス iloc（オフセット 0x9A7）が壊れて
// います：ファイルの終わりを越えています".
struct ExtendedResult {
  LoadOutcome Outcome = LoadOutcome::Analysed;
  ContainerKind Container = ContainerKind::Unknown;
  std::string Problem;
};

// Checks and analyses Bytes, the whole file or (for a JPEG) its loaded start, into Report:
// NotExif when no Exif data is found, NotIntel when it holds no TIFF header of either byte
// order, Malformed for a container that is cut short or malformed. When Structure is given,
// it keeps the bytes and receives what the listing read.
ExtendedResult AnalyzeExtendedMemory(std::vector<uint8_t> Bytes, platform::TStrings& Report,
                                     ExtendedStructure* Structure = nullptr);

// The command for State.SelectedFile, whatever its name. Every outcome but Analysed leaves
// Report as it was; EConvertError from the analysis passes through, with the lines appended
// so far kept (and in Structure, when given, what was read until then).
ExtendedResult LoadAndAnalyzeExtendedFile(AnalysisState& State, platform::TStrings& Report,
                                          ExtendedStructure* Structure = nullptr);

// The same for the file that Source reads, opened already: what the command does after
// opening it. Every byte of the file that the command reads, it reads through Source.
ExtendedResult LoadAndAnalyzeExtendedSource(const ByteSource& Source, platform::TStrings& Report,
                                            ExtendedStructure* Structure = nullptr);

// The warning that a refusal of the extended analysis shows: that of the standard one,
// except that NotIntel, there, means no TIFF header in either byte order.
std::string ExtendedRefusalMessage(LoadOutcome Outcome);
// The same with the details of a Malformed result.
std::string ExtendedRefusalMessage(const ExtendedResult& Result);

}  // namespace core
