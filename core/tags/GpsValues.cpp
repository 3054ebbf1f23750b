// The GPS position and time: three rationals each.

#include "DecodedText.h"
#include "StructuredValues.h"

namespace core {

namespace {

// Two digits at least before the point, as a clock shows them: "05", "23.06".
std::string ClockPart(double Value) {
  std::string text = Decimal(Value, 3);
  if (Value >= 0 && Value < 10) text.insert(0, "0");
  return text;
}

}  // namespace

std::string DegreesText(const EntryRecord& Entry) {
  // degrees, minutes, seconds; "dd/1 mmmm/100 0/1" writes minutes with a fraction instead
  static const char* const kUnits[] = {"度", "分", "秒"};
  std::string out;
  double degrees = 0;
  for (uint32_t k = 0; k < 3; ++k) {
    const Rational value = RationalItem(Entry, k);
    if (value.Denominator == 0) return ZeroDenominator(value);
    out += Decimal(value.Value(), 4) + kUnits[k];
    degrees += value.Value() / (k == 0 ? 1 : k == 1 ? 60 : 3600);
  }
  return out + "（" + Decimal(degrees, 6) + "度）";
}

std::string GpsTimeText(const EntryRecord& Entry) {
  std::string out;
  for (uint32_t k = 0; k < 3; ++k) {
    const Rational value = RationalItem(Entry, k);
    if (value.Denominator == 0) return ZeroDenominator(value);
    if (k > 0) out += ":";
    out += ClockPart(value.Value());
  }
  return out + " UTC";
}

}  // namespace core
