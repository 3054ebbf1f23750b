/*
 * Feeds the interpretation sections with the entries of the standard analysis. StandardEntries
 * wraps the IFD0 and SubIFD tables of the AnalysisState and the HexImage, and AddInterpretation
 * asks it for counts, tag numbers and the text of values. It holds references only, so State and
 * HexImage must outlive it; InterpretTags builds it and uses it at once, within one call.
 */
#include "TagInterpretation.h"

#include "FieldOps.h"
#include "Int32.h"
#include "InterpretationSections.h"
#include "TextOps.h"

using platform::Copy;
using platform::StrToInt;
using platform::TStrings;

namespace core {

namespace {

// The entries as the listing left them in the tables, their values read from the HexImage.
class StandardEntries {
 public:
  StandardEntries(AnalysisState& state, const std::string& image) : state_(state), image_(image) {}

  int32_t Ifd0Count() const { return state_.Ifd0Count; }
  int32_t SubIfdCount() const { return state_.SubIfdCount; }
  int32_t Ifd0TagNumber(int32_t i) const { return StrToInt(state_.Ifd0Table.At(i).Tag); }
  int32_t SubIfdTagNumber(int32_t i) const { return StrToInt(SubIfdTag(i)); }
  const std::string& SubIfdTag(int32_t i) const { return state_.SubIfdTable.At(i).Tag; }
  const std::string& SubIfdValue(int32_t i) const { return state_.SubIfdTable.At(i).Value; }
  std::string AsciiLine(int32_t i) { return ReadAsciiValue(state_, image_, i); }
  std::string DateText(int32_t i) { return AsciiValueText(state_, state_.SubIfdTable.At(i)); }

  // The line of the rational at Value, both numbers read from the HexImage.
  std::string RationalLine(int32_t i, const char* label) const {
    const EntryRow& row = state_.SubIfdTable.At(i);
    const int32_t value = StrToInt(row.Value);
    // Each byte takes two hex digits and the image counts from 1, so byte b starts at 2b+1. For
    // example, with Value 256 and TiffBase 12, p is 537: the numerator is at 537 to 544 and the
    // denominator at 545 to 552, each passed through ReverseByteOrder.
    const int32_t p = Add32(Mul32(2, Add32(value, state_.TiffBase)), 1);
    return core::RationalLine(row.Tag, ReverseByteOrder(Copy(image_, p, 8)),
                              ReverseByteOrder(Copy(image_, Add32(p, 8), 8)), label);
  }

 private:
  AnalysisState& state_;
  const std::string& image_;
};

}  // namespace

void InterpretTags(AnalysisState& State, const std::string& HexImage, TStrings& Report) {
  StandardEntries entries(State, HexImage);
  AddInterpretation(entries, Report);
}

}  // namespace core
