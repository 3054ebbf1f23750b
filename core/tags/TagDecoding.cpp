#include "TagDecoding.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "DecodedText.h"
#include "StructuredValues.h"
#include "TagDictionary.h"
#include "TagEnumerations.h"
#include "TagTypes.h"

namespace core {

namespace {

// Bytes that ReadEntryRecord loads of a value at most: a value cut shorter than this (or
// than its own size) was cut by the end of the data.
constexpr uint64_t kLoadLimit = uint64_t{1} << 16;

bool IsRationalType(uint16_t Type) {
  return Type == kRational || Type == kSRational;
}
bool IsSignedType(uint16_t Type) {
  return Type == kSByte || Type == kSShort || Type == kSLong;
}

// Whether Type is an integer type where Allowed has integer types, or a rational type where
// it has rational types.
bool SameFamily(uint32_t Allowed, uint16_t Type) {
  constexpr uint32_t kIntegers = TypeBit(kByte) | TypeBit(kShort) | TypeBit(kLong) |
                                 TypeBit(kSByte) | TypeBit(kSShort) | TypeBit(kSLong);
  constexpr uint32_t kRationals = TypeBit(kRational) | TypeBit(kSRational);
  const uint32_t bit = TypeBitOf(Type);
  return ((bit & kIntegers) && (Allowed & kIntegers)) ||
         ((bit & kRationals) && (Allowed & kRationals));
}

// Item K of a numeric value as text: the number, or the rational as stored.
std::string ItemText(const EntryRecord& Entry, uint32_t K) {
  if (IsRationalType(Entry.Type)) return StoredText(RationalItem(Entry, K));
  if (Entry.Type == kFloat || Entry.Type == kDouble) return Decimal(FloatingItem(Entry, K), 6);
  if (IsSignedType(Entry.Type)) return Signed(ItemS32(Entry, K));
  return Unsigned(ItemU32(Entry, K));
}

// The loaded items of a numeric value, separated by ", ", then Unit.
std::string NumberList(const EntryRecord& Entry, const char* Unit = "") {
  DecodedText out;
  for (uint32_t k = 0; k < Entry.Count && HasItem(Entry, k) && !out.Full(); ++k) {
    if (k > 0) out << ", ";
    out << ItemText(Entry, k);
  }
  if (*Unit) out << " " << Unit;
  return std::move(out).Text();
}

// Any value by its type alone: text, hex bytes, numbers, or one rational as a decimal.
std::string GenericValue(const EntryRecord& Entry) {
  const ByteSpan& value = Entry.Value;
  switch (Entry.Type) {
    case kAscii:
    case kUtf8: {
      std::string text = FileText(value.Data, value.Size);
      return text.empty() ? "（空）" : std::move(text);
    }
    case kUndefined:
      return HexBytes(value.Data, value.Size);
    default:
      break;
  }
  if (IsRationalType(Entry.Type) && Entry.Count == 1) {
    const Rational item = RationalItem(Entry, 0);
    if (item.Denominator == 0) return ZeroDenominator(item);
    return WithStored(Decimal(item.Value(), 4), item);
  }
  return NumberList(Entry);
}

std::string EnumerationText(const Enumeration& Codes, const EntryRecord& Entry) {
  std::string text;
  for (uint32_t k = 0; k < Entry.Count && HasItem(Entry, k) && text.size() <= kDecodedLimit; ++k) {
    const uint32_t code = ItemU32(Entry, k);
    const char* name = Codes.NameOf(code);
    // ", ", the code and "（" written in one piece, then the name and "）".
    char head[2 + 10 + sizeof "（"];
    char* put = head;
    if (k > 0) put = std::copy_n(", ", 2, put);
    put = std::to_chars(put, head + sizeof head, code).ptr;
    put = std::copy_n("（", sizeof "（" - 1, put);
    text.append(head, static_cast<size_t>(put - head));
    text += name ? name : "不明";
    text += "）";
  }
  return Bounded(std::move(text));
}

std::string GpsLetterText(const Enumeration& Codes, const EntryRecord& Entry) {
  const std::string text = FileText(Entry.Value.Data, Entry.Value.Size);
  if (text.empty()) return "（空）";
  const char* name = text.size() == 1 ? Codes.NameOf(static_cast<uint8_t>(text[0])) : nullptr;
  return text + "（" + (name ? name : "不明") + "）";
}

std::optional<std::string> DecodeImageTag(const EntryRecord& Entry) {
  switch (Entry.Tag) {
    case 0x0100:  // ImageWidth
    case 0x0101:  // ImageLength
    case 0xA002:  // PixelXDimension
    case 0xA003:  // PixelYDimension
      return NumberList(Entry, "画素");
    case 0x0102:  // BitsPerSample
      return NumberList(Entry, "ビット");
    case 0x0116:  // RowsPerStrip
      return NumberList(Entry, "行");
    case 0x0117:  // StripByteCounts
    case 0x0145:  // TileByteCounts
    case 0x0202:  // JPEGInterchangeFormatLength
      return NumberList(Entry, "バイト");
    case 0x0111:  // StripOffsets
    case 0x0144:  // TileOffsets
    case 0x014A:  // SubIFDs
    case 0x0201:  // JPEGInterchangeFormat
    case 0x8769:  // ExifIFDPointer
    case 0x8825:  // GPSInfoIFDPointer
    case 0xA005:  // InteroperabilityIFDPointer
      return "オフセット " + NumberList(Entry);
    case 0x011A:  // XResolution
    case 0x011B:  // YResolution
    case 0x920E:  // FocalPlaneXResolution (TIFF/EP)
    case 0x920F:
    case 0xA20E:  // FocalPlaneXResolution
    case 0xA20F:
      return RationalWithUnit(Entry, 2, "画素/単位");
    case 0x013E:  // WhitePoint
    case 0x0211:  // YCbCrCoefficients
      return RationalDecimals(Entry);
    case 0x013F:
      return PrimaryChromaticitiesText(Entry);
    case 0x0212:
      return SubSamplingText(Entry);
    case 0x0214:
      return ReferenceBlackWhiteText(Entry);
    case 0x015B:  // JPEGTables
    case 0x02BC:  // XMP
    case 0x83BB:  // IPTC-NAA
    case 0x8649:  // ImageResources
    case 0x8773:  // InterColorProfile
    case 0x8828:  // OECF
    case 0x920C:  // SpatialFrequencyResponse (TIFF/EP)
    case 0x920D:  // Noise
    case 0x927C:  // MakerNote
    case 0xA20C:  // SpatialFrequencyResponse
    case 0xA40B:  // DeviceSettingDescription
    case 0xA462:  // SourceExposureTimesOfCompositeImage
    case 0xC634:  // DNGPrivateData
    case 0xEA1C:  // Padding
      return Unsigned(Entry.Count * uint64_t{TypeSize(Entry.Type)}) + " バイト";
    case 0xC4A5:
      return PrintImText(Entry);
    case 0x9C9B:  // XPTitle .. XPSubject: UCS-2, always Intel order
    case 0x9C9C:
    case 0x9C9D:
    case 0x9C9E:
    case 0x9C9F: {
      std::string text = Ucs2Text(Entry.Value.Data, Entry.Value.Size, ByteOrder::Intel);
      return text.empty() ? "（空）" : std::move(text);
    }
    case 0x9216:  // TIFF/EPStandardID
    case 0xC612:  // DNGVersion
    case 0xC613:  // DNGBackwardVersion
      return DottedBytes(Entry);
    case 0x829A:
      return ExposureTimeText(Entry);
    case 0x829D:
      return FNumberText(Entry);
    case 0x9201:
      return ShutterSpeedText(Entry);
    case 0x9202:  // ApertureValue
    case 0x9205:  // MaxApertureValue
      return ApertureText(Entry);
    case 0x9203:
      return BrightnessText(Entry);
    case 0x9204:
      return ExposureBiasText(Entry);
    case 0x9206:
      return SubjectDistanceText(Entry);
    case 0x920A:
      return RationalWithUnit(Entry, 2, "mm");
    case 0x9102:
      return RationalWithUnit(Entry, 2, "ビット/画素");
    case 0x9214:  // SubjectArea (Exif), SubjectLocation (TIFF/EP): the same shapes
    case 0xA214:  // SubjectLocation
      return SubjectAreaText(Entry);
    case 0xA404:
      return DigitalZoomText(Entry);
    case 0xA405: {
      const uint32_t length = ItemU32(Entry, 0);
      return length == 0 ? "0（不明）" : Unsigned(length) + " mm";
    }
    case 0xA432:  // lens focal lengths and F numbers
    case 0xC630:  // LensInfo (DNG)
      return LensDataText(Entry);
    case 0x9000:  // ExifVersion
    case 0xA000:  // FlashpixVersion
      return VersionText(Entry);
    case 0x9101:
      return ComponentsText(Entry);
    case 0x9209:
      return FlashText(ItemU32(Entry, 0));
    case 0x9286:
      return CharacterCodeText(Entry);
    case 0xA302:
      return CfaPatternText(Entry);
    case 0x9400:
      return EnvironmentText(Entry, "℃");
    case 0x9401:
      return EnvironmentText(Entry, "%");
    case 0x9402:
      return EnvironmentText(Entry, "hPa");
    case 0x9403:
      return EnvironmentText(Entry, "m");
    case 0x9404:
      return EnvironmentText(Entry, "mGal");
    case 0x9405:
      return EnvironmentText(Entry, "度");
    case 0xA461:
      return "撮影 " + Unsigned(ItemU32(Entry, 0)) + " 枚、合成に使用 " +
             Unsigned(ItemU32(Entry, 1)) + " 枚";
    default:
      return std::nullopt;
  }
}

std::optional<std::string> DecodeGpsTag(const EntryRecord& Entry) {
  if (const Enumeration* letters = FindGpsLetters(Entry.Tag)) {
    return GpsLetterText(*letters, Entry);
  }
  switch (Entry.Tag) {
    case 0x0000:
      return DottedBytes(Entry);
    case 0x0002:  // GPSLatitude
    case 0x0004:  // GPSLongitude
    case 0x0014:  // GPSDestLatitude
    case 0x0016:  // GPSDestLongitude
      return DegreesText(Entry);
    case 0x0006:  // GPSAltitude
    case 0x001F:  // GPSHPositioningError
      return RationalWithUnit(Entry, 2, "m");
    case 0x0007:
      return GpsTimeText(Entry);
    case 0x000B:  // GPSDOP
    case 0x000D:  // GPSSpeed (unit in GPSSpeedRef)
    case 0x001A:  // GPSDestDistance (unit in GPSDestDistanceRef)
      return RationalWithUnit(Entry, 2, "");
    case 0x000F:  // GPSTrack
    case 0x0011:  // GPSImgDirection
    case 0x0018:  // GPSDestBearing
      return RationalWithUnit(Entry, 2, "度");
    case 0x001B:  // GPSProcessingMethod
    case 0x001C:  // GPSAreaInformation
      return CharacterCodeText(Entry);
    default:
      return std::nullopt;
  }
}

std::optional<std::string> DecodeInteropTag(const EntryRecord& Entry) {
  switch (Entry.Tag) {
    case 0x0001:
      return InteropIndexText(Entry);
    case 0x0002:
      return VersionText(Entry);
    case 0x1001:
    case 0x1002:
      return NumberList(Entry, "画素");
    default:
      return std::nullopt;
  }
}

std::optional<std::string> DecodeTagOfKind(DirectoryKind Kind, const EntryRecord& Entry) {
  switch (Kind) {
    case DirectoryKind::Ifd0:
    case DirectoryKind::Ifd1:
    case DirectoryKind::Exif:
      return DecodeImageTag(Entry);
    case DirectoryKind::Gps:
      return DecodeGpsTag(Entry);
    case DirectoryKind::Interop:
      return DecodeInteropTag(Entry);
  }
  return std::nullopt;
}

std::string DecodeKnownValue(DirectoryKind Kind, const EntryRecord& Entry) {
  // The text is moved out once: no optional is assigned on the way.
  if (std::optional<std::string> text = DecodeTagOfKind(Kind, Entry)) return std::move(*text);
  // Numbers other than rationals name codes; so does one UNDEFINED byte (FileSource and
  // SceneType).
  const bool coded = Entry.Type == kUndefined
                         ? Entry.Count == 1
                         : !IsTextType(Entry.Type) && !IsRationalType(Entry.Type);
  if (coded) {
    if (const Enumeration* codes = FindEnumeration(Kind, Entry.Tag)) {
      return EnumerationText(*codes, Entry);
    }
  }
  return GenericValue(Entry);
}

std::string Decode(DirectoryKind Kind, const EntryRecord& Entry, const TagInfo* info) {
  if (TypeSize(Entry.Type) == 0) return "不明な型（" + Unsigned(Entry.Type) + "）";
  if (Entry.Count == 0) return "値なし（個数0）";
  const uint64_t expected = std::min<uint64_t>(Entry.ValueSize, kLoadLimit);
  if (Entry.Value.Size == 0) return "範囲外";
  if (Entry.Value.Size < expected) {
    return "範囲外（" + Unsigned(Entry.ValueSize) + " バイト中 " + Unsigned(Entry.Value.Size) +
           " バイトのみ）";
  }
  if (info == nullptr) return GenericValue(Entry);
  if (info->Count != 0 && Entry.Count != info->Count && !IsTextType(Entry.Type)) {
    return "個数が不正（" + Unsigned(Entry.Count) + " 個）: " + GenericValue(Entry);
  }
  if ((info->Types & TypeBitOf(Entry.Type)) == 0) {
    // A type of the same kind (a SLONG for a LONG, a SRATIONAL for a RATIONAL) still holds
    // numbers that the tag's decoding reads as meant; any other is shown by its type alone.
    const std::string fault = "型が不正（型 " + Unsigned(Entry.Type) + "）: ";
    if (SameFamily(info->Types, Entry.Type)) return fault + DecodeKnownValue(Kind, Entry);
    return fault + GenericValue(Entry);
  }
  return DecodeKnownValue(Kind, Entry);
}

}  // namespace

std::string DecodeEntryValue(DirectoryKind Kind, const EntryRecord& Entry) {
  return DecodeEntryValue(Kind, Entry, FindTag(Kind, Entry.Tag));
}

std::string DecodeEntryValue(DirectoryKind Kind, const EntryRecord& Entry, const TagInfo* Info) {
  try {
    // Most texts are short: they are returned as made, without passing through Bounded.
    std::string text = Decode(Kind, Entry, Info);
    if (text.size() > kDecodedLimit) text = Bounded(std::move(text));
    return text;
  } catch (...) {
    // Only an allocation can fail here; the listing goes on without the decoded value.
    return "（解読できません）";
  }
}

}  // namespace core
