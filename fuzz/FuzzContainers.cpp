// The container readers of the extended analysis on the input as a whole file in memory
// (TIFF and its raw variants, HEIF, PNG, WebP, told apart by the input's first bytes, as the
// seeds of each begin): the whole analysis, then the readers alone on a small budget. A
// refusal leaves no lines, a malformed container says what is wrong, and what a reader
// found lies inside the input and within the budget.

#include <algorithm>
#include <vector>

#include "ByteWindow.h"
#include "Exceptions.h"
#include "ExifLocation.h"
#include "ExtendedLoad.h"
#include "FuzzSupport.h"
#include "Strings.h"

using core::AnalyzeExtendedMemory;
using core::ByteWindow;
using core::ContainerKind;
using core::ExifLocation;
using core::ExtendedResult;
using core::LoadOutcome;
using core::LocateExif;
using core::MemorySource;
using core::SniffContainer;
using platform::EConvertError;
using platform::TStringList;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> file(data, data + size);
  TStringList report;
  try {
    const ExtendedResult result = AnalyzeExtendedMemory(file, report);
    if (result.Outcome != LoadOutcome::Analysed && report.Count() != 0) {
      FuzzFail("a refusal left report lines");
    }
    if ((result.Outcome == LoadOutcome::Malformed) == result.Problem.empty()) {
      FuzzFail("a malformed container without its message, or a message without one");
    }
  } catch (const EConvertError&) {
    // The analysis stopped at a field beyond the data; the lines so far stay.
  }

  const ContainerKind kind = SniffContainer(data, size);
  if (kind == ContainerKind::Jpeg || kind == ContainerKind::Unknown) return 0;
  constexpr int64_t kSmallBudget = 4096;
  const MemorySource source(data, size);
  ByteWindow window(source, {}, kSmallBudget);
  const ExifLocation location = LocateExif(kind, window);
  if (window.BytesRead() > kSmallBudget) FuzzFail("the budget was passed");
  if (location.What == ExifLocation::Result::Found) {
    const int64_t origin = location.Origin;
    if (origin < 0 ||
        origin + static_cast<int64_t>(location.Data.size()) > static_cast<int64_t>(size) ||
        !std::equal(location.Data.begin(), location.Data.end(), data + origin)) {
      FuzzFail("the Exif data found is not the input's bytes at its origin");
    }
  }
  return 0;
}
