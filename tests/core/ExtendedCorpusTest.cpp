// The extended analysis on every real photograph with Exif data, in both byte orders:
// analysed to the end, the seven interpreted values and the GPS position agree with values
// read independently with exiftool -a -G1 -n (IFD0, ExifIFD and GPS values; the position is
// the signed Composite one), noted here as data.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>

#include "AnalysisRun.h"
#include "ExtendedLoad.h"
#include "ExtendedSections.h"
#include "PhotoValues.h"

using core::AnalysisState;
using core::LoadAndAnalyzeExtendedFile;
using core::LoadOutcome;
using fixture::kCenter;
using fixture::kMulti;
using fixture::Photo;
using fixture::Position;
using platform::TStringList;

namespace {

const std::string kCorpus = EXIF_CORPUS_DIR;

const Photo kPhotos[] = {
    {"Canon_40D.jpg", "Canon", "Canon EOS 40D", 0.00625, 7.1, 100, "2008:05:30 15:56:01", kMulti,
     std::nullopt},
    {"DSCN0010.jpg", "NIKON", "COOLPIX P6000", 0.01333333333, 5.9, 64, "2008:10:22 16:28:39",
     kMulti, Position{43.4674483333333, 11.8851266666639, std::nullopt, "2008:10:23 14:27:07.24"}},
    {"Fujifilm_FinePix_E500.jpg", "FUJIFILM", "FinePix E500", 0.0125, 2.9, 100,
     "2006:08:17 09:24:48", kMulti, std::nullopt},
    {"Nikon_D70.jpg", "NIKON CORPORATION", "NIKON D70", 0.005, 9, 200, "2008:03:15 09:52:01",
     kCenter, std::nullopt},
    {"Olympus_C8080WZ.jpg", "OLYMPUS CORPORATION", "C8080WZ", 0.00625, 2.8, 50,
     "2006:10:22 15:44:29", kMulti, std::nullopt},
    {"Pentax_K10D.jpg", "PENTAX Corporation", "PENTAX K10D", 0.005555555556, 11, 200,
     "2008:05:04 16:47:24", kMulti, std::nullopt},
    {"canon-ixus.jpg", "Canon", "Canon DIGITAL IXUS", 0.002857142857, 4, std::nullopt,
     "2001:06:09 15:17:32", kCenter, std::nullopt},
    {"kodak-dc210.jpg", "Eastman Kodak Company", "DC210 Zoom (V05.00)", 0.03333333333, 4,
     std::nullopt, "2000:10:26 16:46:51", kCenter, std::nullopt},
    {"sony-cybershot.jpg", "SONY", "CYBERSHOT", 0.005076142132, 4, 100, "2000:09:30 10:59:45",
     kCenter, std::nullopt},
    {"extended/DSCN0021.jpg", "NIKON", "COOLPIX P6000", 0.01044932, 4.7, 64, "2008:10:22 16:38:20",
     kMulti, Position{43.4670816666639, 11.8845383333306, std::nullopt, "2008:10:23 14:36:47.23"}},
    {"extended/iphone-6.jpg", "Apple", "iPhone 6", 0.025, 2.2, 32, "2015:04:10 20:12:23",
     "スポット",  // mode 3
     Position{40.4469722222222, -3.72475277777778, 639.6111111, "2015:04:10 18:12:23.06"}},
    {"extended/nokia-8.3.jpg", "HMD Global", "Nokia 8.3 5G", 0.000541, 2.2, 100,
     "2022:08:14 14:12:31", kCenter,
     Position{60.1467055555556, 24.9067722222222, std::nullopt, "2022:08:14 11:12:32"}},
    {"extended/sony-d700.jpg", "SONY", "DSC-D700", std::nullopt, std::nullopt, 200,
     "1998:12:01 14:22:36", kCenter, std::nullopt},
};

class ExtendedCorpus : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::is_directory(kCorpus))
        << "no folder " << kCorpus
        << ": the photographs come with the checkout in tests/data/photos";
  }
};

TEST_F(ExtendedCorpus, readsTheValuesOfEveryPhotographInEitherByteOrder) {
  for (const Photo& photo : kPhotos) {
    SCOPED_TRACE(photo.file);
    AnalysisState state;
    state.SelectedFile = kCorpus + "/" + photo.file;
    TStringList report;
    ASSERT_EQ(LoadAndAnalyzeExtendedFile(state, report).Outcome, LoadOutcome::Analysed);
    // The decoded section repeats each tag at the start of a line: read the parts before it.
    fixture::ExpectPhotoValues(fixture::WithoutDecodedSection(report.Lines()), photo);
  }
}

}  // namespace
