#pragma once
// The decodings of single tags whose values need more than a number and a unit: APEX values,
// lens data, the flash bits, subject areas, GPS positions and times, versions, character
// codes. Each takes an entry whose type and count the dictionary has already checked, reads
// only its loaded items, and never throws for any bytes.

#include <cstdint>
#include <string>

#include "EntryRecord.h"

namespace core {

// Rationals (photographic values).
std::string RationalWithUnit(const EntryRecord& Entry, int Decimals, const char* Unit);
std::string RationalDecimals(const EntryRecord& Entry);
std::string ExposureTimeText(const EntryRecord& Entry);
std::string FNumberText(const EntryRecord& Entry);
std::string ShutterSpeedText(const EntryRecord& Entry);
std::string ApertureText(const EntryRecord& Entry);
std::string BrightnessText(const EntryRecord& Entry);
std::string ExposureBiasText(const EntryRecord& Entry);
std::string SubjectDistanceText(const EntryRecord& Entry);
std::string DigitalZoomText(const EntryRecord& Entry);
std::string LensDataText(const EntryRecord& Entry);
std::string EnvironmentText(const EntryRecord& Entry, const char* Unit);
std::string PrimaryChromaticitiesText(const EntryRecord& Entry);
std::string ReferenceBlackWhiteText(const EntryRecord& Entry);

// Integers with a structure.
std::string FlashText(uint32_t Flash);
std::string SubjectAreaText(const EntryRecord& Entry);
std::string SubSamplingText(const EntryRecord& Entry);

// GPS.
std::string DegreesText(const EntryRecord& Entry);
std::string GpsTimeText(const EntryRecord& Entry);

// Bytes with a meaning.
std::string VersionText(const EntryRecord& Entry);
std::string DottedBytes(const EntryRecord& Entry);
std::string ComponentsText(const EntryRecord& Entry);
std::string CharacterCodeText(const EntryRecord& Entry);
std::string CfaPatternText(const EntryRecord& Entry);
std::string PrintImText(const EntryRecord& Entry);
std::string InteropIndexText(const EntryRecord& Entry);

}  // namespace core
