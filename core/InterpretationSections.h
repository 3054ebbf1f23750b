#pragma once
// The interpretation part that both analyses write, in one place: the IFD0 section with the
// make and model, then the SubIFD section with shutter time, aperture, ISO speed, date taken
// and metering mode. Each analysis reads its entries its own way (the standard one from the
// HexImage, the extended one in the file's byte order); its Source says how:
//
//   int32_t Ifd0Count(), SubIfdCount();
//   int32_t Ifd0TagNumber(I), SubIfdTagNumber(I);  // the listed tag, as StrToInt reads it
//   std::string SubIfdTag(I), SubIfdValue(I);      // fields as listed (or a reference)
//   std::string AsciiLine(I);              // the make or model line of IFD0 entry I
//   std::string RationalLine(I, Label);    // the line of the rational SubIFD entry I holds
//   std::string DateText(I);               // the text of SubIFD entry I's ASCII value
//
// A field that does not convert raises EConvertError, with the lines so far appended.

#include <cstdint>
#include <string>

#include "FieldOps.h"
#include "ReportTexts.h"
#include "Strings.h"
#include "TextOps.h"

namespace core {

template <typename Source>
void AddInterpretation(Source& source, platform::TStrings& report) {
  report.Add("");
  report.Add(kIfd0Heading);
  report.Add("");
  for (int32_t i = 0; i < source.Ifd0Count(); ++i) {
    const int32_t tag = source.Ifd0TagNumber(i);
    if (tag == kMakeTag || tag == kModelTag) report.Add(source.AsciiLine(i));
  }

  report.Add(" ");
  report.Add("");
  report.Add(kSubIfdHeading);
  report.Add("");
  for (int32_t i = 0; i < source.SubIfdCount(); ++i) {
    // The tag's digits are only read for the few entries that give a line.
    switch (source.SubIfdTagNumber(i)) {
      case kExposureTimeTag:
        report.Add(source.RationalLine(i, kExposureLabel));
        break;
      case kFNumberTag:
        report.Add(source.RationalLine(i, kFNumberLabel));
        break;
      case kIsoSpeedRatingsTag:
        report.Add(Joined(
            {source.SubIfdTag(i), kIsoLabel, platform::IntToStr(LowShort(source.SubIfdValue(i)))}));
        break;
      case kDateTimeOriginalTag:
        report.Add(Joined({source.SubIfdTag(i), kDateLabel, source.DateText(i)}));
        break;
      case kMeteringModeTag: {
        const char* name = MeteringModeName(LowShort(source.SubIfdValue(i)));
        const std::string tag = source.SubIfdTag(i);
        report.Add(name ? Joined({tag, kMeteringLabel, name}) : tag);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace core
