// The walk over a JPEG file's segments to its Exif APP1 segment: markers that have no length
// field, and how far into the file segments are looked at.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "AnalysisRun.h"
#include "ExifSegment.h"
#include "ExtendedLoad.h"
#include "OrderedTiff.h"

using core::AnalysisState;
using core::ByteOrder;
using core::kExtendedLookLimit;
using core::LoadAndAnalyzeExtendedFile;
using core::LoadOutcome;
using core::SegmentWalk;
using core::WalkToExifSegment;
using platform::TStringList;

namespace {

using fixture::Bytes;
using fixture::FromHex;
using Outcome = SegmentWalk::Outcome;

// The Exif APP1 segment of the Motorola sample: FF E1, its length, "Exif\0\0", TIFF header.
Bytes ExifSegment() {
  const Bytes jpeg = fixture::ExifJpeg(fixture::SampleOrderedTiff(true).tiff());
  return Bytes(jpeg.begin() + 2, jpeg.end() - 2);  // without SOI and EOI
}

// SOI, Between, the Exif segment and EOI.
Bytes ExifAfter(const Bytes& between) {
  Bytes file = {0xFF, 0xD8};
  file.insert(file.end(), between.begin(), between.end());
  const Bytes exif = ExifSegment();
  file.insert(file.end(), exif.begin(), exif.end());
  file.insert(file.end(), {0xFF, 0xD9});
  return file;
}

// SOI, comment segments of zeros up to offset At, the Exif segment and EOI (At is 2 or >= 6).
Bytes ExifAt(int64_t at) {
  Bytes between;
  for (int64_t left = at - 2; left > 0;) {
    int64_t take = std::min<int64_t>(left, 2 + 0xFFFF);
    if (left - take > 0 && left - take < 4) take -= 4;  // room for one more segment
    const int64_t length = take - 2;
    between.insert(between.end(), {0xFF, 0xFE, static_cast<uint8_t>(length >> 8),
                                   static_cast<uint8_t>(length & 0xFF)});
    between.resize(between.size() + static_cast<size_t>(take - 4), 0);
    left -= take;
  }
  return ExifAfter(between);
}

TEST(SegmentWalk, stepsOverMarkersWithoutALengthFieldOnly) {
  struct Case {
    const char* claim;
    std::string between;  // hexadecimal bytes between SOI and the Exif segment
    Outcome what;
    int64_t base;  // the TIFF header's offset when found
  };
  const Case cases[] = {
      {"RST0 has no length", "FFD0", Outcome::Found, 14},
      {"RST7 has no length", "FFD7", Outcome::Found, 14},
      {"RST0 to RST7 in a row", "FFD0 FFD1 FFD2 FFD3 FFD4 FFD5 FFD6 FFD7", Outcome::Found, 28},
      {"TEM has no length", "FF01", Outcome::Found, 14},
      {"a fill byte before the marker", "FF", Outcome::Found, 13},
      {"the marker below RST0 has a length", "FFCF 0004 FFD0", Outcome::Found, 18},
      {"the marker above RST7 is a second SOI, which ends the walk", "FFD8", Outcome::NotFound, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.claim);
    const SegmentWalk walk = WalkToExifSegment(ExifAfter(FromHex(c.between)), kExtendedLookLimit);
    EXPECT_EQ(walk.What, c.what);
    if (c.what == Outcome::Found) {
      EXPECT_EQ(walk.Header.Base, c.base);
      EXPECT_EQ(walk.Header.Order, ByteOrder::Motorola);
      EXPECT_EQ(walk.SegmentEnd, c.base - 10 + static_cast<int64_t>(ExifSegment().size()));
    }
  }
}

// A segment that starts at the last offset before the limit is looked at; one that starts at
// the limit is not, and the load keeps only the standard 10000 bytes, without "Exif".
TEST(SegmentWalk, looksAtSegmentsThatStartBeforeTheLimitOnly) {
  struct Case {
    int64_t at;
    Outcome what;
    LoadOutcome load;
  };
  const Case cases[] = {{kExtendedLookLimit - 1, Outcome::Found, LoadOutcome::Analysed},
                        {kExtendedLookLimit, Outcome::NotFound, LoadOutcome::NotExif}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    const Bytes file = ExifAt(c.at);
    const SegmentWalk walk = WalkToExifSegment(file, kExtendedLookLimit);
    EXPECT_EQ(walk.What, c.what);
    if (c.what == Outcome::Found) {
      EXPECT_EQ(walk.Header.Base, c.at + 10);
    }

    const fixture::TempFile temp(file);
    AnalysisState state;
    state.SelectedFile = temp.path();
    TStringList report;
    EXPECT_EQ(LoadAndAnalyzeExtendedFile(state, report).Outcome, c.load);
  }
}

}  // namespace
