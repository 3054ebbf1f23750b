// The photographic values: exposure, aperture and lens data, APEX conversions, the flash
// bits, subject areas and the colour data of IFD0.

#include <cmath>
#include <utility>

#include "DecodedText.h"
#include "StructuredValues.h"

namespace core {

namespace {

// The numerator that the standard reserves for "unknown" (or, for the subject distance,
// "infinity"): all bits set.
constexpr uint32_t kUnknownNumerator = 0xFFFFFFFF;

// An exposure time as people read it: "1/40 秒" up to a quarter second, "0.5 秒", "2 秒".
std::string SecondsText(double Seconds) {
  // Up to a quarter second the time is written as its reciprocal, rounded to a whole number. For
  // example, 0.025 gives 1/0.025 = 40, so "1/40 秒". Above a quarter second, and for zero or
  // negative times, it reads as one decimal, so 0.5 gives "0.5 秒". The Seconds > 0 test keeps a
  // zero out of the division.
  if (Seconds > 0 && Seconds <= 0.25) return "1/" + Decimal(1 / Seconds, 0) + " 秒";
  return Decimal(Seconds, 1) + " 秒";
}

// An APEX value beyond this converts to nothing a camera can do (2^100 seconds).
constexpr double kApexLimit = 100;

std::string FText(double FNumber, int Decimals) {
  return "F" + Decimal(FNumber, Decimals);
}

}  // namespace

// Only item 0 is read. An empty Unit adds no space, which is how the GPS speed and distance read
// as bare numbers. WithStored then adds the stored fraction, as in "4.15 mm（415/100）".
std::string RationalWithUnit(const EntryRecord& Entry, int Decimals, const char* Unit) {
  const Rational value = RationalItem(Entry, 0);
  if (value.Denominator == 0) return ZeroDenominator(value);
  std::string reading = Decimal(value.Value(), Decimals);
  if (*Unit) {
    reading += ' ';
    reading += Unit;
  }
  return WithStored(std::move(reading), value);
}

// Stops at Count, at the first item that is not loaded, or once out is full. An item with a zero
// denominator is written as such, and the other items are still read.
std::string RationalDecimals(const EntryRecord& Entry) {
  DecodedText out;
  for (uint32_t k = 0; k < Entry.Count && HasItem(Entry, k) && !out.Full(); ++k) {
    if (k > 0) out << ", ";
    const Rational value = RationalItem(Entry, k);
    out << (value.Denominator == 0 ? ZeroDenominator(value) : Decimal(value.Value(), 4));
  }
  return std::move(out).Text();
}

std::string ExposureTimeText(const EntryRecord& Entry) {
  const Rational value = RationalItem(Entry, 0);
  if (value.Denominator == 0) return ZeroDenominator(value);
  // A numerator of 1 already reads as a shutter time, so the stored fraction stands alone: 1/40
  // gives "1/40 秒". Another fraction, such as 10/400, goes through SecondsText (0.025, so "1/40
  // 秒") and keeps "10/400" after it.
  if (value.Numerator == 1) return StoredText(value) + " 秒";
  return WithStored(SecondsText(value.Value()), value);
}

std::string FNumberText(const EntryRecord& Entry) {
  const Rational value = RationalItem(Entry, 0);
  if (value.Denominator == 0) return ZeroDenominator(value);
  return WithStored(FText(value.Value(), 2), value);
}

// The exposure time is 2^-Tv. For example, Tv 5.32 gives 2^-5.32 ≈ 0.025, which SecondsText writes
// as "1/40 秒（APEX 5.32）". Magnitudes beyond kApexLimit, positive or negative, keep only the APEX
// reading, because 2 to such a power has no meaningful time.
std::string ShutterSpeedText(const EntryRecord& Entry) {
  const Rational value = RationalItem(Entry, 0);
  if (value.Denominator == 0) return ZeroDenominator(value);
  const double tv = value.Value();
  const std::string apex = "APEX " + Decimal(tv, 2);
  if (std::fabs(tv) > kApexLimit) return apex + "（換算できません）";
  return SecondsText(std::exp2(-tv)) + "（" + apex + "）";
}

std::string ApertureText(const EntryRecord& Entry) {
  const Rational value = RationalItem(Entry, 0);
  if (value.Denominator == 0) return ZeroDenominator(value);
  const double av = value.Value();
  const std::string apex = "APEX " + Decimal(av, 2);
  if (std::fabs(av) > kApexLimit) return apex + "（換算できません）";
  // The F number is 2^(Av/2). For example, Av 2.28 gives 2^1.14 ≈ 2.20, so "F2.2（APEX 2.28）".
  return FText(std::exp2(av / 2), 1) + "（" + apex + "）";
}

std::string BrightnessText(const EntryRecord& Entry) {
  // The unknown marker is tested on the raw numerator through RationalNumerator, before the item
  // is read as a Rational. So all bits set reads "不明" rather than a number, even with a zero
  // denominator.
  if (RationalNumerator(Entry, 0) == kUnknownNumerator) return "不明";
  const Rational value = RationalItem(Entry, 0);
  if (value.Denominator == 0) return ZeroDenominator(value);
  return WithStored(Decimal(value.Value(), 2) + " EV", value);
}

std::string ExposureBiasText(const EntryRecord& Entry) {
  const Rational value = RationalItem(Entry, 0);
  if (value.Denominator == 0) return ZeroDenominator(value);
  return WithStored(SignedDecimal(value.Value(), 2) + " EV", value);
}

std::string SubjectDistanceText(const EntryRecord& Entry) {
  const Rational value = RationalItem(Entry, 0);
  // The order of the tests matters. Infinity is tested first, so all bits set over 0 still reads
  // "無限遠". Then a zero denominator is tested, and after it a zero numerator, which the code treats
  // as unknown.
  if (value.Numerator == kUnknownNumerator) return "無限遠";
  if (value.Denominator == 0) return ZeroDenominator(value);
  if (value.Numerator == 0) return "0（不明）";
  return WithStored(Decimal(value.Value(), 2) + " m", value);
}

std::string DigitalZoomText(const EntryRecord& Entry) {
  const Rational value = RationalItem(Entry, 0);
  // A zero numerator is tested before the denominator, so 0/0 and 0/1 both read as no digital
  // zoom, with the stored fraction shown, rather than as a zero-denominator fault.
  if (value.Numerator == 0) return StoredText(value) + "（デジタルズームなし）";
  if (value.Denominator == 0) return ZeroDenominator(value);
  return WithStored(Decimal(value.Value(), 2) + " 倍", value);
}

std::string LensDataText(const EntryRecord& Entry) {
  // Four rationals: shortest and longest focal length, the smallest F number at each; 0/0
  // stands for a part the camera does not know, and so does a zero (some cameras write 0/1).
  std::string parts[4];
  for (uint32_t k = 0; k < 4; ++k) {
    const Rational value = RationalItem(Entry, k);
    // A zero numerator is tested first, so both 0/0 and 0/1 read "不明". Items 2 and 3 get an "F"
    // prefix. A full value reads, for example, "24-70 mm F2.8-F4".
    if (value.Numerator == 0) {
      parts[k] = "不明";
    } else if (value.Denominator == 0) {
      parts[k] = ZeroDenominator(value);
    } else {
      parts[k] = (k >= 2 ? "F" : "") + Decimal(value.Value(), 2);
    }
  }
  return parts[0] + "-" + parts[1] + " mm " + parts[2] + "-" + parts[3];
}

std::string EnvironmentText(const EntryRecord& Entry, const char* Unit) {
  if (RationalNumerator(Entry, 0) == kUnknownNumerator) return "不明";
  return RationalWithUnit(Entry, 2, Unit);
}

std::string PrimaryChromaticitiesText(const EntryRecord& Entry) {
  static const char* const kNames[] = {"赤", "緑", "青"};
  std::string out;
  for (uint32_t k = 0; k < 3; ++k) {
    if (k > 0) out += ", ";
    out += std::string(kNames[k]) + " (";
    for (uint32_t c = 0; c < 2; ++c) {
      // Items 2k and 2k+1 are the two coordinates of primary k, so six items give red, green and
      // blue in turn.
      const Rational value = RationalItem(Entry, 2 * k + c);
      if (c > 0) out += ", ";
      out += value.Denominator == 0 ? ZeroDenominator(value) : Decimal(value.Value(), 4);
    }
    out += ")";
  }
  return out;
}

std::string ReferenceBlackWhiteText(const EntryRecord& Entry) {
  // Three pairs, black then white, for Y, Cb and Cr (or R, G and B).
  std::string out;
  for (uint32_t k = 0; k < 6; ++k) {
    const Rational value = RationalItem(Entry, k);
    // An odd k joins a black value to its white with "-", and an even k starts a new pair with ",
    // ". For example, "0-255, 128-255, 128-255（黒-白）".
    if (k > 0) out += k % 2 ? "-" : ", ";
    out += value.Denominator == 0 ? ZeroDenominator(value) : Decimal(value.Value(), 2);
  }
  return out + "（黒-白）";
}

// For example, 25 is binary 11001. Bit 0 means it fired, bits 1-2 are 0 and add nothing, and bits
// 3-4 are 3, which means auto. So it reads "25（発光、自動）". Return-light values 0 and 1 and mode 0 add
// no word. Any bit above bit 6 adds "不明なビット" once.
std::string FlashText(uint32_t Flash) {
  // bit 0 fired | bits 1-2 return light | bits 3-4 mode | bit 5 no flash | bit 6 red-eye
  std::string out = Unsigned(Flash) + "（";
  out += Flash & 1 ? "発光" : "非発光";
  switch ((Flash >> 1) & 3) {
    case 2:
      out += "、ストロボ反射光未検出";
      break;
    case 3:
      out += "、ストロボ反射光検出";
      break;
    default:
      break;
  }
  switch ((Flash >> 3) & 3) {
    case 1:
      out += "、強制発光";
      break;
    case 2:
      out += "、強制非発光";
      break;
    case 3:
      out += "、自動";
      break;
    default:
      break;
  }
  if (Flash & 0x20) out += "、発光機能なし";
  if (Flash & 0x40) out += "、赤目軽減";
  if (Flash & ~uint32_t{0x7F}) out += "、不明なビット";
  return out + "）";
}

std::string SubjectAreaText(const EntryRecord& Entry) {
  const auto item = [&](uint32_t k) { return Unsigned(ItemU32(Entry, k)); };
  const std::string center = "(" + item(0) + ", " + item(1) + ")";
  // The count alone picks the shape: 2 items give a point, 3 a circle with a diameter, and 4 a
  // rectangle. Any other count is reported with the number it had.
  switch (Entry.Count) {
    case 2:
      return "点 " + center;
    case 3:
      return "円 中心 " + center + " 直径 " + item(2);
    case 4:
      return "矩形 中心 " + center + " 幅 " + item(2) + " 高さ " + item(3);
    default:
      return "個数が不正（" + Unsigned(Entry.Count) + " 個）";
  }
}

std::string SubSamplingText(const EntryRecord& Entry) {
  const uint32_t x = ItemU32(Entry, 0);
  const uint32_t y = ItemU32(Entry, 1);
  const std::string stored = "(" + Unsigned(x) + ", " + Unsigned(y) + ")";
  const char* name = nullptr;
  if (x == 1 && y == 1) name = "4:4:4";
  if (x == 2 && y == 1) name = "4:2:2";
  if (x == 2 && y == 2) name = "4:2:0";
  if (x == 4 && y == 1) name = "4:1:1";
  if (x == 1 && y == 2) name = "4:4:0";
  if (x == 4 && y == 2) name = "4:1:0";
  // Only the six listed pairs get a name. Any other pair, such as (3, 1), is shown as stored
  // followed by "（不明）".
  return name ? std::string(name) + " " + stored : stored + "（不明）";
}

}  // namespace core
