#include "ExtendedLoad.h"

#include <algorithm>
#include <memory>

#include "ByteWindow.h"
#include "ExifLocation.h"
#include "ExifSegment.h"
#include "ExtendedAnalysis.h"

using platform::TStrings;

namespace core {

namespace {

// The first read: the standard load's 10000 bytes and some more, since many cameras write
// an Exif segment a little longer than 10000 bytes and a second read costs more than these.
// It also holds the first headers of every other container.
constexpr int64_t kFirstRead = 16 * 1024;

// A file at most this much longer than the first read is read whole by it: a second read
// costs about as much as copying 16 KiB more, and the Exif data of other containers often
// lies at their end.
constexpr int64_t kWholeFileSlack = 8 * 1024;

// The last byte an Exif segment that starts before the look limit can reach.
constexpr int64_t kExtendedReadLimit = kExtendedLookLimit + 2 + 0xFFFF;

// Makes Bytes the first Count bytes of Source (fewer when it is shorter), reading only those
// that it does not hold yet.
bool ReadStart(const ByteSource& source, int64_t count, std::vector<uint8_t>& bytes) {
  count = std::min(count, source.Size());
  const int64_t held = std::min(count, static_cast<int64_t>(bytes.size()));
  // Room for the zeros that the analysis adds after a short file, so that they need no copy.
  bytes.reserve(static_cast<size_t>(std::max<int64_t>(count, kLoadBufferSize)));
  bytes.resize(static_cast<size_t>(count));
  if (!source.ReadAt(held, count - held, bytes.data() + held)) {
    bytes.clear();
    return false;
  }
  return true;
}

// The first Count bytes of Source (fewer when it is shorter), in room that is not filled
// with zeros before they are read: most files are not JPEG, and the container readers never
// look past the bytes read.
bool ReadFirst(const ByteSource& source, int64_t count, std::unique_ptr<uint8_t[]>& first,
               int64_t& firstCount) {
  count = std::min(count, source.Size());
  first.reset(new uint8_t[static_cast<size_t>(std::max<int64_t>(count, 1))]);
  firstCount = count;
  return source.ReadAt(0, count, first.get());
}

// A JPEG (or a file of no known kind) from Bytes, its first Wanted bytes read already: reads
// on as far as its Exif segment reaches and keeps that, or the standard load's bytes.
bool LoadSegmentBytes(const ByteSource& source, int64_t wanted, std::vector<uint8_t>& Bytes) {
  while (true) {
    const bool fileGoesOn = static_cast<int64_t>(Bytes.size()) == wanted;
    const SegmentWalk walk = WalkToExifSegment(Bytes, kExtendedLookLimit);
    int64_t more = 0;
    if (walk.What == SegmentWalk::Outcome::Found) more = walk.SegmentEnd;
    if (walk.What == SegmentWalk::Outcome::NeedMore) more = std::max(walk.NeededBytes, 2 * wanted);
    more = std::min(more, kExtendedReadLimit);
    // Each round reads more than the last, up to the limit, so the loop ends.
    if (fileGoesOn && more > wanted) {
      wanted = more;
      if (!ReadStart(source, wanted, Bytes)) return false;
      continue;
    }
    // Only the standard load's bytes, or as far as the segment reaches, are kept.
    const int64_t reach = walk.What == SegmentWalk::Outcome::Found
                              ? std::max<int64_t>(walk.SegmentEnd, kMaxLoadBytes)
                              : kMaxLoadBytes;
    if (static_cast<int64_t>(Bytes.size()) > reach) Bytes.resize(static_cast<size_t>(reach));
    return true;
  }
}

// The analysis of the loaded start of a JPEG, or of a file of no known kind: the segment
// holding the TIFF header, or else the first TIFF header anywhere.
ExtendedResult AnalyzeSegmentBytes(std::vector<uint8_t> Bytes, ContainerKind kind, TStrings& Report,
                                   ExtendedStructure* structure) {
  ExtendedResult result;
  result.Container = kind;
  if (structure) structure->Container = kind;
  if (!HasExifSignature(Bytes)) {
    result.Outcome = LoadOutcome::NotExif;
    return result;
  }
  const SegmentWalk walk = WalkToExifSegment(Bytes, kExtendedLookLimit);
  std::optional<TiffHeader> header;
  if (walk.What == SegmentWalk::Outcome::Found) {
    header = walk.Header;
  } else {
    // A file that is not laid out as JPEG segments: the first header anywhere.
    header = FirstTiffHeader(Bytes);
  }
  if (!header) {
    result.Outcome = LoadOutcome::NotIntel;
    return result;
  }
  // Zeros after the file, as the standard load buffer holds, so that a short file gives
  // the report that the standard analysis gives.
  if (Bytes.size() < static_cast<size_t>(kLoadBufferSize)) Bytes.resize(kLoadBufferSize, 0);
  if (structure) {
    // The records point into the bytes: they live on with the structure.
    structure->Bytes = std::move(Bytes);
    AnalyzeExifExtended(structure->Bytes, *header, Report, structure);
  } else {
    AnalyzeExifExtended(Bytes, *header, Report);
  }
  return result;
}

// Any other container, read through Window: its structure lines, then the listing.
ExtendedResult AnalyzeContainer(ContainerKind kind, ByteWindow& window, TStrings& Report,
                                ExtendedStructure* structure) {
  ExtendedResult result;
  result.Container = kind;
  if (structure) structure->Container = kind;
  ExifLocation location = LocateExif(kind, window);
  switch (location.What) {
    case ExifLocation::Result::Found:
      if (structure) {
        // The records point into the bytes: they live on with the structure.
        structure->Bytes = std::move(location.Data);
        AnalyzeExifExtended(structure->Bytes, location.Origin, location.Header, location.Lines,
                            Report, structure);
      } else {
        AnalyzeExifExtended(location.Data, location.Origin, location.Header, location.Lines,
                            Report);
      }
      break;
    case ExifLocation::Result::NoExif:
      result.Outcome = LoadOutcome::NotExif;
      break;
    case ExifLocation::Result::NoTiffHeader:
      result.Outcome = LoadOutcome::NotIntel;
      break;
    case ExifLocation::Result::Faulty:
      result.Outcome = LoadOutcome::Malformed;
      result.Problem = location.Problem;
      break;
  }
  return result;
}

bool IsSegmentKind(ContainerKind kind) {
  return kind == ContainerKind::Jpeg || kind == ContainerKind::Unknown;
}

}  // namespace

bool LoadExtendedBytes(const std::string& File, std::vector<uint8_t>& Bytes) {
  Bytes.clear();
  const auto source = FileSource::Open(File);
  if (!source) return false;
  return ReadStart(*source, kFirstRead, Bytes) && LoadSegmentBytes(*source, kFirstRead, Bytes);
}

ExtendedResult AnalyzeExtendedMemory(std::vector<uint8_t> Bytes, TStrings& Report,
                                     ExtendedStructure* Structure) {
  const ContainerKind kind = SniffContainer(Bytes.data(), Bytes.size());
  if (IsSegmentKind(kind)) return AnalyzeSegmentBytes(std::move(Bytes), kind, Report, Structure);
  const MemorySource source(Bytes.data(), Bytes.size());
  ByteWindow window(source, {});
  return AnalyzeContainer(kind, window, Report, Structure);
}

ExtendedResult LoadAndAnalyzeExtendedFile(AnalysisState& State, TStrings& Report,
                                          ExtendedStructure* Structure) {
  ExtendedResult result;
  // The content tells the kind of file, so any name is read; only no name is nothing.
  if (State.SelectedFile.empty()) {
    result.Outcome = LoadOutcome::NothingChosen;
    return result;
  }
  const auto source = FileSource::Open(State.SelectedFile);
  if (!source) {
    result.Outcome = LoadOutcome::CannotOpen;
    return result;
  }
  return LoadAndAnalyzeExtendedSource(*source, Report, Structure);
}

ExtendedResult LoadAndAnalyzeExtendedSource(const ByteSource& Source, TStrings& Report,
                                            ExtendedStructure* Structure) {
  ExtendedResult result;
  const int64_t firstRead =
      Source.Size() <= kFirstRead + kWholeFileSlack ? Source.Size() : kFirstRead;
  std::unique_ptr<uint8_t[]> first;
  int64_t firstCount = 0;
  if (!ReadFirst(Source, firstRead, first, firstCount)) {
    result.Outcome = LoadOutcome::CannotOpen;
    return result;
  }
  const ContainerKind kind = SniffContainer(first.get(), static_cast<size_t>(firstCount));
  if (IsSegmentKind(kind)) {
    // Room for the zeros that the analysis adds after a short file, so that they need no copy.
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(std::max<int64_t>(firstCount, kLoadBufferSize)));
    bytes.assign(first.get(), first.get() + firstCount);
    first.reset();
    if (!LoadSegmentBytes(Source, firstRead, bytes)) {
      result.Outcome = LoadOutcome::CannotOpen;
      return result;
    }
    return AnalyzeSegmentBytes(std::move(bytes), kind, Report, Structure);
  }
  ByteWindow window(Source, std::move(first), firstCount, kContainerReadCap);
  return AnalyzeContainer(kind, window, Report, Structure);
}

std::string ExtendedRefusalMessage(LoadOutcome Outcome) {
  if (Outcome == LoadOutcome::NotIntel) return "TIFF形式ではないようです";
  return RefusalMessage(Outcome);
}

std::string ExtendedRefusalMessage(const ExtendedResult& Result) {
  if (Result.Outcome == LoadOutcome::Malformed && !Result.Problem.empty()) return Result.Problem;
  return ExtendedRefusalMessage(Result.Outcome);
}

}  // namespace core
