// The decoded values of directory entries against the standard's definitions: units and
// rationals, every enumeration, the UNDEFINED values with a meaning, values with a structure,
// and malformed entries. Each entry is built as bytes in both byte orders and read through
// ReadEntryRecord; both orders must decode alike.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DecodedText.h"
#include "ShiftJis.h"
#include "TagDecoding.h"
#include "TagDictionary.h"
#include "TagTypes.h"

using core::ByteOrder;
using core::ByteOrderReader;
using core::Decimal;
using core::DecodeEntryValue;
using core::DirectoryKind;
using core::EntryRecord;
using core::FindTag;
using core::IsTextType;
using core::kAscii;
using core::kByte;
using core::kDouble;
using core::kFloat;
using core::kLong;
using core::kRational;
using core::kShort;
using core::kSLong;
using core::kSRational;
using core::kSShort;
using core::kUndefined;
using core::kUtf8;
using core::ReadEntryRecord;
using core::TypeSize;

namespace {

using Numbers = std::vector<uint64_t>;

// A sentinel rather than a real count: Build swaps it for the count it works out from the items,
// so a row can leave its count unset, but a test can never ask for a literal count of 0xFFFFFFFF.
constexpr uint32_t kCountOfItems = 0xFFFFFFFF;  // the count follows the items given

// One entry's bytes: 0-11 the entry | 12- the value when it does not fit in the entry.
// Keeps the bytes alive for as long as the record that points into them.
struct BuiltEntry {
  // Held through a shared pointer so that every copy of a BuiltEntry, such as the one Build
  // returns, points at the same bytes that its record was read from.
  std::shared_ptr<std::vector<uint8_t>> bytes = std::make_shared<std::vector<uint8_t>>();
  EntryRecord record;
};

// Appends the low `width` bytes of `value`. Intel puts the least significant byte first and
// Motorola the most significant first. For example, 0x829A with width 2 gives 9A 82 or 82 9A. Bits
// above width*8 are dropped.
void Put(std::vector<uint8_t>& out, uint64_t value, uint32_t width, ByteOrder order) {
  for (uint32_t k = 0; k < width; ++k) {
    // k counts the bytes written. The shift picks byte k from the bottom for Intel and from the
    // top for Motorola.
    const uint32_t shift = 8 * (order == ByteOrder::Intel ? k : width - 1 - k);
    out.push_back(static_cast<uint8_t>(value >> shift));
  }
}

// The entry Tag of Type holding Items (rationals as numerator, denominator pairs; ASCII
// and UNDEFINED as Text), written in Order. Count overrides the count field; Cut drops that
// many bytes from the end, as a file that ends early.
BuiltEntry Build(ByteOrder order, uint16_t tag, uint16_t type, const Numbers& items,
                 const std::string& text = "", uint32_t count = kCountOfItems, size_t cut = 0) {
  std::vector<uint8_t> value;
  // A rational's numerator and denominator are given as separate items, so each one is written as
  // a 4-byte half rather than as one TypeSize-wide item.
  const bool rational = type == kRational || type == kSRational;
  // Text and UNDEFINED values are copied byte for byte and `items` is ignored, so byte order never
  // reaches them. Rows that need order-dependent bytes must spell them out per order.
  if (IsTextType(type) || type == kUndefined) {
    value.assign(text.begin(), text.end());
  } else {
    for (uint64_t item : items) Put(value, item, rational ? 4 : TypeSize(type), order);
  }
  // The count comes from bytes over TypeSize. For example, three SHORTs make 6 bytes, so the count
  // is 3. The four halves {22, 10, 28, 10} make 16 bytes, matching the "2 個" the malformed row
  // expects. If TypeSize is 0, the byte count stands as it is.
  uint32_t itemCount = static_cast<uint32_t>(value.size());
  if (TypeSize(type) != 0) itemCount = static_cast<uint32_t>(value.size() / TypeSize(type));
  BuiltEntry built;
  std::vector<uint8_t>& bytes = *built.bytes;
  Put(bytes, tag, 2, order);
  Put(bytes, type, 2, order);
  Put(bytes, count == kCountOfItems ? itemCount : count, 4, order);
  // A value of 4 bytes or fewer is padded with zeros into the entry's own 4-byte field. A longer
  // value gets offset 12 and is placed straight after the 12-byte entry.
  if (value.size() <= 4) {
    value.resize(4, 0);
    bytes.insert(bytes.end(), value.begin(), value.end());
  } else {
    Put(bytes, 12, 4, order);
    bytes.insert(bytes.end(), value.begin(), value.end());
  }
  // The cut never reaches into the 12-byte entry, and inline values are never shortened. For
  // example, one rational makes 20 bytes, and a cut of 8 leaves only the entry. Three rationals
  // make 36 bytes, and a cut of 12 leaves 12 of their 24 value bytes.
  bytes.resize(bytes.size() - std::min(cut, bytes.size() - 12));
  const ByteOrderReader reader(bytes, order);
  // The record is read from these bytes, which stay alive through built.bytes.
  built.record = ReadEntryRecord(reader, 0, 0);
  return built;
}

// Both the decoded text and each expected literal go through the same Shift-JIS to UTF-8
// conversion, so they are compared as UTF-8. The tests treat a U+FFFD in the result as a broken
// character.
std::string Utf8(const std::string& sjis) {
  return platform::SjisToUtf8(sjis);
}

// One table case. `items` feeds numeric types and `text` feeds ASCII, UTF-8 and UNDEFINED. `what`
// labels failures. `count` is left at the sentinel unless the row tests a wrong count.
struct Row {
  const char* what;
  DirectoryKind kind;
  uint16_t tag;
  uint16_t type;
  Numbers items;
  std::string text;
  const char* expected;
  uint32_t count = kCountOfItems;
};

// Decodes each row in both byte orders and compares with its expected text.
void ExpectDecodings(const std::vector<Row>& rows) {
  // Each row is built twice, once per byte order, with nothing cut. Both builds must decode to the
  // same expected text.
  for (const Row& row : rows) {
    for (ByteOrder order : {ByteOrder::Intel, ByteOrder::Motorola}) {
      const BuiltEntry built = Build(order, row.tag, row.type, row.items, row.text, row.count);
      EXPECT_EQ(Utf8(DecodeEntryValue(row.kind, built.record)), Utf8(row.expected))
          << row.what << (order == ByteOrder::Intel ? " (Intel)" : " (Motorola)");
    }
  }
}

// Short aliases that keep the table rows on one line.
constexpr DirectoryKind kIfd0 = DirectoryKind::Ifd0;
constexpr DirectoryKind kIfd1 = DirectoryKind::Ifd1;
constexpr DirectoryKind kExif = DirectoryKind::Exif;
constexpr DirectoryKind kGps = DirectoryKind::Gps;
constexpr DirectoryKind kInterop = DirectoryKind::Interop;

// Gives the 32-bit two's-complement pattern of a signed value for SSHORT, SLONG and SRATIONAL
// items. For example, Bits(-1) is 0xFFFFFFFF and Bits(-2) is 0xFFFFFFFE. Going through uint32_t
// keeps the result from being sign-extended to 64 bits.
uint64_t Bits(int32_t value) {
  return static_cast<uint32_t>(value);
}

// Per the rows, a rational shows its stored form in parentheses only when the displayed value does
// not already show it: {1, 40} gives plain "1/40", while {10, 400} adds "（10/400）". Numerators of
// 0xFFFFFFFF and 0 take the special readings that their rows name.
TEST(TagDecoding, numbersCarryTheirUnitsAndRationalsTheirStoredForm) {
  // clang-format off
  ExpectDecodings({
      {"exposure time 1/N", kExif, 0x829A, kRational, {1, 40}, "", "1/40 秒"},
      {"exposure time reduced", kExif, 0x829A, kRational, {10, 400}, "", "1/40 秒（10/400）"},
      {"exposure time of seconds", kExif, 0x829A, kRational, {2, 1}, "", "2 秒"},
      {"exposure time over a quarter", kExif, 0x829A, kRational, {1, 2}, "", "1/2 秒"},
      {"exposure time 0.5 s", kExif, 0x829A, kRational, {5, 10}, "", "0.5 秒（5/10）"},
      {"F number", kExif, 0x829D, kRational, {22, 10}, "", "F2.2（22/10）"},
      {"focal length", kExif, 0x920A, kRational, {415, 100}, "", "4.15 mm（415/100）"},
      {"shutter speed APEX", kExif, 0x9201, kSRational, {5321928, 1000000}, "",
       "1/40 秒（APEX 5.32）"},
      {"shutter speed of seconds", kExif, 0x9201, kSRational, {Bits(-1), 1}, "", "2 秒（APEX -1）"},
      {"aperture APEX", kExif, 0x9202, kRational, {227, 100}, "", "F2.2（APEX 2.27）"},
      {"max aperture APEX", kExif, 0x9205, kRational, {4, 1}, "", "F4（APEX 4）"},
      {"brightness", kExif, 0x9203, kSRational, {6979, 1322}, "", "5.28 EV（6979/1322）"},
      {"brightness unknown", kExif, 0x9203, kSRational, {0xFFFFFFFF, 1}, "", "不明"},
      {"exposure bias up", kExif, 0x9204, kSRational, {1, 3}, "", "+0.33 EV（1/3）"},
      {"exposure bias down", kExif, 0x9204, kSRational, {Bits(-2), 3}, "", "-0.67 EV（-2/3）"},
      {"exposure bias none", kExif, 0x9204, kSRational, {0, 1}, "", "0 EV"},
      {"subject distance", kExif, 0x9206, kRational, {250, 100}, "", "2.5 m（250/100）"},
      {"subject distance infinite", kExif, 0x9206, kRational, {0xFFFFFFFF, 1}, "", "無限遠"},
      {"subject distance unknown", kExif, 0x9206, kRational, {0, 1}, "", "0（不明）"},
      {"resolution", kIfd0, 0x011A, kRational, {72, 1}, "", "72 画素/単位"},
      {"focal plane resolution", kExif, 0xA20E, kRational, {3888000, 876}, "",
       "4438.36 画素/単位（3888000/876）"},
      {"digital zoom unused", kExif, 0xA404, kRational, {0, 1}, "", "0/1（デジタルズームなし）"},
      {"digital zoom", kExif, 0xA404, kRational, {3, 2}, "", "1.5 倍（3/2）"},
      {"35 mm focal length", kExif, 0xA405, kShort, {26}, "", "26 mm"},
      {"35 mm focal length unknown", kExif, 0xA405, kShort, {0}, "", "0（不明）"},
      {"compressed bits", kExif, 0x9102, kRational, {4, 1}, "", "4 ビット/画素"},
      {"pixel width (LONG)", kExif, 0xA002, kLong, {4032}, "", "4032 画素"},
      {"pixel width (SHORT)", kExif, 0xA002, kShort, {640}, "", "640 画素"},
      {"image width", kIfd0, 0x0100, kLong, {6000}, "", "6000 画素"},
      {"bits per sample", kIfd0, 0x0102, kShort, {8, 8, 8}, "", "8, 8, 8 ビット"},
      {"thumbnail length", kIfd1, 0x0202, kLong, {15628}, "", "15628 バイト"},
      {"thumbnail offset", kIfd1, 0x0201, kLong, {2006}, "", "オフセット 2006"},
      {"Exif pointer", kIfd0, 0x8769, kLong, {198}, "", "オフセット 198"},
      {"ISO speed", kExif, 0x8827, kShort, {100}, "", "100"},
      {"temperature", kExif, 0x9400, kSRational, {Bits(-55), 10}, "", "-5.5 ℃（-55/10）"},
      {"temperature unknown", kExif, 0x9400, kSRational, {0xFFFFFFFF, 1}, "", "不明"},
      {"humidity", kExif, 0x9401, kRational, {40, 1}, "", "40 %"},
      {"altitude", kGps, 0x0006, kRational, {11513, 18}, "", "639.61 m（11513/18）"},
      {"image direction", kGps, 0x0011, kRational, {31469, 149}, "", "211.2 度（31469/149）"},
      {"speed (unit in its reference)", kGps, 0x000D, kRational, {15, 10}, "", "1.5（15/10）"},
      {"positioning error", kGps, 0x001F, kRational, {5, 1}, "", "5 m"},
      {"related image width", kInterop, 0x1001, kShort, {1600}, "", "1600 画素"},
  });
  // clang-format on
}

// printf's "%.*f" with trailing zeros dropped and "-0" read as "0": what Decimal promises.
std::string PrintedDecimal(double Value, int Decimals) {
  // 400 bytes hold any double at 8 decimals. The largest finite double has 309 integer digits,
  // plus a sign, a point, 8 decimals and a NUL, which comes to 320.
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", Decimals, Value);
  std::string out = text;
  // Zeros are stripped only after a decimal point, so 100 at 0 decimals stays "100". Meanwhile,
  // "2.50000" becomes "2.5", and "3.000" becomes "3" once the bare point goes too.
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  // For example, -0.004 at 2 decimals prints "-0.00", which strips to "-0" and is returned as "0".
  // The same holds for -0.0.
  return out == "-0" ? "0" : out;
}

// Exact ties (which round to the even digit), values a hair beside them, rationals as
// cameras store them, the smallest and the largest magnitudes, negative zero; every one at
// each number of decimals that the decodings use and at the edges beyond.
TEST(TagDecoding, decimalsRoundAsPrintfRoundsThem) {
  // Includes binary ties such as 0.125, decimal literals that lie just off a tie such as 2.675,
  // denormals, and values around the 32-bit limits.
  std::vector<double> values = {
      0.0,       -0.0,          0.5,          1.5,          2.5,          0.125,
      0.375,     2.675,         1.005,        0.045,        1e-300,       -4.9e-324,
      0.0000005, 0.00000049999, 2147483647.5, 2147483648.0, 4294967295.0, 999999999999.995,
      -1.25,     -0.005,        1.0 / 3,      2.0 / 3};
  // nextafter toward 0 and toward 1 gives the doubles just below and just above each value, so a
  // rounding that is off by one ulp shows up.
  for (const double tie : {0.5, 0.125, 0.0625, 0.005}) {
    values.push_back(std::nextafter(tie, 0.0));
    values.push_back(std::nextafter(tie, 1.0));
  }
  // A numerator of 0 negated gives -0.0, which exercises the "-0" rule. 4294967295 over 1 gives
  // the largest stored rational.
  for (uint32_t denominator : {1u, 3u, 7u, 10u, 100u, 256u, 1000u, 65536u, 4294967295u}) {
    for (uint32_t numerator : {0u, 1u, 5u, 22u, 415u, 12345u, 99999u, 4294967295u}) {
      values.push_back(static_cast<double>(numerator) / denominator);
      values.push_back(-static_cast<double>(numerator) / denominator);
    }
  }
  for (const double value : values) {
    // Each value is checked at 0 to 8 decimals against printf's rounding.
    for (int decimals = 0; decimals <= 8; ++decimals) {
      EXPECT_EQ(Decimal(value, decimals), PrintedDecimal(value, decimals))
          << value << " with " << decimals << " decimals";
    }
  }
}

// Per the rows, a known code shows its number and its name, and a code outside the table shows its
// number with the unknown marker. The GPS reference rows are ASCII with a trailing zero, so their
// count is 2. One row puts an Exif tag in IFD0 and still expects its Exif meaning.
TEST(TagDecoding, everyEnumerationIsNamedAndAnUndefinedCodeShowsItsNumber) {
  // clang-format off
  ExpectDecodings({
      {"orientation", kIfd0, 0x0112, kShort, {6}, "", "6（時計回りに90度回転）"},
      {"orientation undefined", kIfd0, 0x0112, kShort, {9}, "", "9（不明）"},
      {"resolution unit", kIfd0, 0x0128, kShort, {2}, "", "2（インチ）"},
      {"resolution unit cm", kIfd1, 0x0128, kShort, {3}, "", "3（センチメートル）"},
      {"YCbCr positioning", kIfd0, 0x0213, kShort, {2}, "", "2（一致）"},
      {"compression", kIfd1, 0x0103, kShort, {6}, "", "6（JPEG圧縮・サムネイル用）"},
      {"photometric", kIfd0, 0x0106, kShort, {2}, "", "2（RGB）"},
      {"planar configuration", kIfd0, 0x011C, kShort, {1}, "", "1（点順次形式）"},
      {"exposure program", kExif, 0x8822, kShort, {3}, "", "3（絞り優先）"},
      {"exposure program undefined", kExif, 0x8822, kShort, {9}, "", "9（不明）"},
      {"metering mode", kExif, 0x9207, kShort, {5}, "", "5（分割測光）"},
      {"metering mode other", kExif, 0x9207, kShort, {255}, "", "255（その他）"},
      {"light source", kExif, 0x9208, kShort, {12}, "", "12（昼光色蛍光灯（D 5700-7100K））"},
      {"light source undefined", kExif, 0x9208, kShort, {7}, "", "7（不明）"},
      {"sensing method", kExif, 0xA217, kShort, {2}, "", "2（単板カラーセンサー）"},
      {"scene capture type", kExif, 0xA406, kShort, {3}, "", "3（夜景）"},
      {"white balance", kExif, 0xA403, kShort, {1}, "", "1（ホワイトバランスマニュアル）"},
      {"exposure mode", kExif, 0xA402, kShort, {2}, "", "2（オートブラケット）"},
      {"colour space sRGB", kExif, 0xA001, kShort, {1}, "", "1（sRGB）"},
      {"colour space uncalibrated", kExif, 0xA001, kShort, {0xFFFF}, "", "65535（未補正）"},
      {"custom rendered", kExif, 0xA401, kShort, {1}, "", "1（特殊処理）"},
      {"gain control", kExif, 0xA407, kShort, {4}, "", "4（強い減感）"},
      {"contrast", kExif, 0xA408, kShort, {2}, "", "2（硬調）"},
      {"saturation", kExif, 0xA409, kShort, {1}, "", "1（低彩度）"},
      {"sharpness", kExif, 0xA40A, kShort, {2}, "", "2（強）"},
      {"subject distance range", kExif, 0xA40C, kShort, {1}, "", "1（マクロ）"},
      {"focal plane unit", kExif, 0xA210, kShort, {3}, "", "3（センチメートル）"},
      {"sensitivity type", kExif, 0x8830, kShort, {2}, "", "2（推奨露光指数（REI））"},
      {"composite image", kExif, 0xA460, kShort, {3}, "", "3（撮影時合成画像）"},
      {"file source", kExif, 0xA300, kUndefined, {}, "\x03", "3（デジタルスチルカメラ（DSC））"},
      {"scene type", kExif, 0xA301, kUndefined, {}, "\x01", "1（直接撮影された画像）"},
      {"an Exif tag in IFD0", kIfd0, 0xA40C, kShort, {3}, "", "3（遠景）"},
      {"altitude above sea level", kGps, 0x0005, kByte, {0}, "", "0（海抜）"},
      {"altitude below sea level", kGps, 0x0005, kByte, {1}, "", "1（海面下）"},
      {"differential", kGps, 0x001E, kShort, {1}, "", "1（補正あり）"},
      {"latitude north", kGps, 0x0001, kAscii, {}, std::string("N\0", 2), "N（北緯）"},
      {"latitude south", kGps, 0x0001, kAscii, {}, std::string("S\0", 2), "S（南緯）"},
      {"longitude east", kGps, 0x0003, kAscii, {}, std::string("E\0", 2), "E（東経）"},
      {"longitude west", kGps, 0x0003, kAscii, {}, std::string("W\0", 2), "W（西経）"},
      {"destination latitude", kGps, 0x0013, kAscii, {}, std::string("S\0", 2), "S（南緯）"},
      {"speed km/h", kGps, 0x000C, kAscii, {}, std::string("K\0", 2), "K（km/h）"},
      {"speed mph", kGps, 0x000C, kAscii, {}, std::string("M\0", 2), "M（マイル/h）"},
      {"speed knots", kGps, 0x000C, kAscii, {}, std::string("N\0", 2), "N（ノット）"},
      {"track true", kGps, 0x000E, kAscii, {}, std::string("T\0", 2), "T（真方位）"},
      {"image direction magnetic", kGps, 0x0010, kAscii, {}, std::string("M\0", 2), "M（磁方位）"},
      {"status active", kGps, 0x0009, kAscii, {}, std::string("A\0", 2), "A（測位中）"},
      {"status void", kGps, 0x0009, kAscii, {}, std::string("V\0", 2), "V（測位中断）"},
      {"measure mode 3D", kGps, 0x000A, kAscii, {}, std::string("3\0", 2), "3（3次元測位）"},
      {"distance nautical miles", kGps, 0x0019, kAscii, {}, std::string("N\0", 2), "N（海里）"},
      {"reference undefined", kGps, 0x0001, kAscii, {}, std::string("X\0", 2), "X（不明）"},
  });
  // clang-format on
}

// Each flash value shows its number, then whether the flash fired, then each further bit it sets.
// A bit outside those the rows name, 0x80, adds an unknown-bit note instead of being dropped.
TEST(TagDecoding, flashListsItsBits) {
  // clang-format off
  ExpectDecodings({
      {"no flash", kExif, 0x9209, kShort, {0x00}, "", "0（非発光）"},
      {"forced off", kExif, 0x9209, kShort, {0x10}, "", "16（非発光、強制非発光）"},
      {"auto, fired", kExif, 0x9209, kShort, {0x19}, "", "25（発光、自動）"},
      {"forced on", kExif, 0x9209, kShort, {0x09}, "", "9（発光、強制発光）"},
      {"return light detected", kExif, 0x9209, kShort, {0x1F}, "",
       "31（発光、ストロボ反射光検出、自動）"},
      {"return light not detected", kExif, 0x9209, kShort, {0x0D}, "",
       "13（発光、ストロボ反射光未検出、強制発光）"},
      {"no flash function", kExif, 0x9209, kShort, {0x20}, "", "32（非発光、発光機能なし）"},
      {"red-eye", kExif, 0x9209, kShort, {0x59}, "", "89（発光、自動、赤目軽減）"},
      {"bits beyond the standard", kExif, 0x9209, kShort, {0x80}, "",
       "128（非発光、不明なビット）"},
  });
  // clang-format on
}

TEST(TagDecoding, undefinedValuesWithAMeaningAreDecoded) {
  // These 8-byte character-code prefixes go in front of comment text, as the user comment and GPS
  // text rows expect.
  const std::string ascii8("ASCII\0\0\0", 8);
  const std::string jis8("JIS\0\0\0\0\0", 8);
  const std::string none8(8, '\0');
  // clang-format off
  ExpectDecodings({
      {"Exif version 2.32", kExif, 0x9000, kUndefined, {}, "0232", "2.32"},
      {"Exif version 2.2", kExif, 0x9000, kUndefined, {}, "0220", "2.2"},
      {"Exif version 3.0", kExif, 0x9000, kUndefined, {}, "0300", "3.0"},
      {"Exif version not digits", kExif, 0x9000, kUndefined, {}, "ab\x01\x02",
       "61 62 01 02（不明）"},
      {"Flashpix version", kExif, 0xA000, kUndefined, {}, "0100", "1.0"},
      {"interoperability version", kInterop, 0x0002, kUndefined, {}, "0100", "1.0"},
      {"interoperability index", kInterop, 0x0001, kAscii, {}, std::string("R98\0", 4),
       "R98（ExifR98基本ファイル）"},
      {"GPS version", kGps, 0x0000, kByte, {2, 3, 0, 0}, "", "2.3.0.0"},
      {"components YCbCr", kExif, 0x9101, kUndefined, {}, std::string("\1\2\3\0", 4), "Y Cb Cr -"},
      {"components RGB", kExif, 0x9101, kUndefined, {}, std::string("\4\5\6\0", 4), "R G B -"},
      {"user comment ASCII", kExif, 0x9286, kUndefined, {}, ascii8 + "Hello", "Hello"},
      {"user comment JIS", kExif, 0x9286, kUndefined, {}, jis8 + "\x30\x21\x24\x22", "JIS: 亜あ"},
      {"user comment of no code", kExif, 0x9286, kUndefined, {}, none8 + "abc",
       "文字コード未定義: abc"},
      {"user comment blank", kExif, 0x9286, kUndefined, {}, none8 + std::string(20, ' '), "（空）"},
      {"user comment of an unknown code", kExif, 0x9286, kUndefined, {},
       std::string("XYZ\0\0\0\0\0A", 9), "不明な文字コード: 58 59 5A 00 00 00 00 00 41"},
      {"processing method", kGps, 0x001B, kUndefined, {}, ascii8 + "GPS", "GPS"},
      {"processing method without a code", kGps, 0x001B, kUndefined, {}, "NETWORK",
       "文字コードなし: NETWORK"},
      {"area without a code, longer than one", kGps, 0x001C, kUndefined, {}, "Tokyo Tower",
       "文字コードなし: Tokyo Tower"},
      {"bytes without a code", kGps, 0x001C, kUndefined, {}, "\x01\x02", "文字コードなし: 01 02"},
      {"maker note", kExif, 0x927C, kUndefined, {}, std::string(826, 'x'), "826 バイト"},
      {"print image matching", kIfd0, 0xC4A5, kUndefined, {},
       std::string("PrintIM\0" "0300\0\0\0\0", 16), "16 バイト（バージョン 0300）"},
      {"Windows author (UCS-2, always Intel)", kIfd0, 0x9C9D, kByte, {'A', 0, 'B', 0, 0, 0}, "",
       "AB"},
  });
  // clang-format on
}

TEST(TagDecoding, unicodeCommentsFollowTheFileByteOrder) {
  // "UNICODE\0" then "Aあ": UCS-2 in the file's byte order, or as its byte order mark says
  const std::string code("UNICODE\0", 8);
  // For "Aあ", Intel gets little-endian units and Motorola gets big-endian units.
  const BuiltEntry intel =
      Build(ByteOrder::Intel, 0x9286, kUndefined, {}, code + std::string("A\0\x42\x30", 4));
  const BuiltEntry motorola =
      Build(ByteOrder::Motorola, 0x9286, kUndefined, {}, code + std::string("\0A\x30\x42", 4));
  // An Intel file whose units follow an FE FF mark in big-endian order. It decodes correctly only
  // if the mark overrides the file's byte order.
  const BuiltEntry marked =
      Build(ByteOrder::Intel, 0x9286, kUndefined, {}, code + std::string("\xFE\xFF\0A\x30\x42", 6));
  // All three builds must give the same text.
  for (const BuiltEntry* built : {&intel, &motorola, &marked}) {
    EXPECT_EQ(Utf8(DecodeEntryValue(kExif, built->record)), Utf8("Unicode: Aあ"));
  }
}

TEST(TagDecoding, cfaPatternNamesItsColours) {
  // 0-1 columns | 2-3 rows | colours: [R G][G B]; the two SHORTs in either byte order
  for (ByteOrder order : {ByteOrder::Intel, ByteOrder::Motorola}) {
    // `swapped` writes the header's SHORTs in the opposite order from the file. Together with the
    // outer loop, this covers all four pairings of file order and header order.
    for (bool swapped : {false, true}) {
      // The header is little-endian when exactly one of these holds: the file is Intel, or the
      // header is swapped.
      const bool intel = (order == ByteOrder::Intel) != swapped;
      const std::string header = intel ? std::string("\2\0\2\0", 4) : std::string("\0\2\0\2", 4);
      const BuiltEntry built =
          Build(order, 0xA302, kUndefined, {}, header + std::string("\0\1\1\2", 4));
      EXPECT_EQ(Utf8(DecodeEntryValue(kExif, built.record)), Utf8("[赤, 緑][緑, 青]"));
    }
  }
}

// Per the rows, ASCII ends at its first zero and trailing spaces are dropped. A control byte or a
// lone Shift-JIS lead byte is shown as a \x escape. Shift-JIS bytes and UTF-8 bytes of the same
// word decode to the same text.
TEST(TagDecoding, textValuesStaySafeAndReadable) {
  // clang-format off
  ExpectDecodings({
      {"ASCII up to its zero", kIfd0, 0x010F, kAscii, {}, std::string("Canon\0junk", 10), "Canon"},
      {"trailing spaces dropped", kIfd0, 0x010E, kAscii, {}, std::string("OLYMPUS    \0", 12),
       "OLYMPUS"},
      {"empty text", kIfd0, 0x0131, kAscii, {}, std::string("\0", 1), "（空）"},
      {"control byte escaped", kIfd0, 0x010F, kAscii, {}, std::string("Ca\x01non\0", 7),
       "Ca\\x01non"},
      {"Shift-JIS kept", kIfd0, 0x013B, kAscii, {}, std::string("\x83\x4A\x83\x81\x83\x89\0", 7),
       "カメラ"},
      {"UTF-8 converted", kIfd0, 0x013B, kAscii, {},
       std::string("\xE3\x82\xAB\xE3\x83\xA1\xE3\x83\xA9\0", 10), "カメラ"},
      {"lone lead byte escaped", kIfd0, 0x013B, kAscii, {}, std::string("a\x83\0", 3), "a\\x83"},
      {"Exif 3.0 UTF-8 text", kIfd0, 0x013B, kUtf8, {},
       std::string("\xE5\xB1\xB1\xE7\x94\xB0\0", 7), "山田"},
      {"GPS date", kGps, 0x001D, kAscii, {}, std::string("2015:04:10\0", 11), "2015:04:10"},
  });
  // clang-format on
}

// The latitude row works out as 40 + 26/60 + 49.1/3600 = 40.4469722…, printed to six decimals as
// 40.446972. The minutes row gives 40 + 26.82/60 = 40.447. The subject area reads 2, 3 and 4
// SHORTs as point, circle and rectangle, and any other count is invalid.
TEST(TagDecoding, structuredValuesAreReadAsAWhole) {
  // clang-format off
  ExpectDecodings({
      {"lens data", kExif, 0xA432, kRational, {415, 100, 415, 100, 22, 10, 22, 10}, "",
       "4.15-4.15 mm F2.2-F2.2"},
      {"lens data unknown F", kExif, 0xA432, kRational, {18, 1, 55, 1, 35, 10, 0, 0}, "",
       "18-55 mm F3.5-不明"},
      {"lens data of zeros", kExif, 0xA432, kRational, {50, 1, 50, 1, 0, 1, 0, 1}, "",
       "50-50 mm 不明-不明"},
      {"subject point", kExif, 0x9214, kShort, {10, 20}, "", "点 (10, 20)"},
      {"subject circle", kExif, 0x9214, kShort, {10, 20, 5}, "", "円 中心 (10, 20) 直径 5"},
      {"subject rectangle", kExif, 0x9214, kShort, {10, 20, 6, 4}, "",
       "矩形 中心 (10, 20) 幅 6 高さ 4"},
      {"subject area of 5", kExif, 0x9214, kShort, {1, 2, 3, 4, 5}, "", "個数が不正（5 個）"},
      {"latitude", kGps, 0x0002, kRational, {40, 1, 26, 1, 4910, 100}, "",
       "40度26分49.1秒（40.446972度）"},
      {"latitude in minutes", kGps, 0x0002, kRational, {40, 1, 2682, 100, 0, 1}, "",
       "40度26.82分0秒（40.447度）"},
      {"destination longitude", kGps, 0x0016, kRational, {3, 1, 43, 1, 2911, 100}, "",
       "3度43分29.11秒（3.724753度）"},
      {"GPS time", kGps, 0x0007, kRational, {18, 1, 12, 1, 2306, 100}, "", "18:12:23.06 UTC"},
      {"GPS time padded", kGps, 0x0007, kRational, {5, 1, 3, 1, 0, 1}, "", "05:03:00 UTC"},
      {"subsampling 4:2:2", kIfd0, 0x0212, kShort, {2, 1}, "", "4:2:2 (2, 1)"},
      {"subsampling 4:2:0", kIfd0, 0x0212, kShort, {2, 2}, "", "4:2:0 (2, 2)"},
      {"subsampling undefined", kIfd0, 0x0212, kShort, {3, 1}, "", "(3, 1)（不明）"},
      {"reference black white", kIfd0, 0x0214, kRational,
       {0, 1, 255, 1, 128, 1, 255, 1, 128, 1, 255, 1}, "", "0-255, 128-255, 128-255（黒-白）"},
      {"white point", kIfd0, 0x013E, kRational, {3127, 10000, 329, 1000}, "", "0.3127, 0.329"},
      {"source images of a composite", kExif, 0xA461, kShort, {5, 3}, "",
       "撮影 5 枚、合成に使用 3 枚"},
  });
  // clang-format on
}

// With no dictionary entry, a value is shown by its type alone. A single rational gets four
// decimals plus its stored form, while several rationals show only their stored forms. FLOAT and
// DOUBLE items are raw bit patterns that Put writes at the type's width.
TEST(TagDecoding, unknownTagsAreShownByTheirType) {
  // clang-format off
  ExpectDecodings({
      {"SHORTs", kExif, 0xBEEF, kShort, {1, 2}, "", "1, 2"},
      {"SSHORT", kExif, 0xBEEF, kSShort, {0xFFFE}, "", "-2"},
      {"SLONG", kIfd0, 0xBEEF, kSLong, {0xFFFFFFFF}, "", "-1"},
      {"RATIONAL", kGps, 0x00BE, kRational, {1, 3}, "", "0.3333（1/3）"},
      {"SRATIONAL", kInterop, 0xBEEF, kSRational, {Bits(-3), 2}, "", "-1.5（-3/2）"},
      {"RATIONALs", kIfd1, 0xBEEF, kRational, {1, 3, 5, 1}, "", "1/3, 5/1"},
      {"UNDEFINED", kExif, 0xBEEF, kUndefined, {}, "\x01\x02\xAB", "01 02 AB"},
      {"ASCII", kExif, 0xBEEF, kAscii, {}, std::string("abc\0", 4), "abc"},
      {"FLOAT", kExif, 0xBEEF, kFloat, {0x3FC00000}, "", "1.5"},
      {"DOUBLE", kExif, 0xBEEF, kDouble, {0xC004000000000000}, "", "-2.5"},
      {"huge DOUBLE", kExif, 0xBEEF, kDouble, {0x7E37E43C8800759C}, "", "1e+300"},
  });
  // clang-format on
}

// Per the rows, a type outside the tag's definition is named with its type number, and the value
// is still shown. Some tags decode the value anyway. Zero denominators show the stored rational,
// even inside a position or a time.
TEST(TagDecoding, malformedValuesAreNamedAndNeverThrow) {
  // clang-format off
  ExpectDecodings({
      {"wrong type", kExif, 0x829D, kShort, {5}, "", "型が不正（型 3）: 5"},
      {"LONG enumeration, read all the same", kIfd0, 0x0112, kLong, {6}, "",
       "型が不正（型 4）: 6（時計回りに90度回転）"},
      {"wrong type of a GPS reference", kGps, 0x0001, kByte, {'N', 0}, "",
       "型が不正（型 1）: 78, 0"},
      {"signed GPS position, read all the same", kGps, 0x0002, kSRational,
       {40, 1, 26, 1, 4910, 100}, "", "型が不正（型 10）: 40度26分49.1秒（40.446972度）"},
      {"signed enumeration, read all the same", kExif, 0x9207, kSShort, {3}, "",
       "型が不正（型 8）: 3（スポット）"},
      {"text for a number", kExif, 0x9207, kAscii, {}, std::string("3\0", 2),
       "型が不正（型 2）: 3"},
      {"UTF-8 text for a number", kExif, 0x9207, kUtf8, {}, std::string("3\0", 2),
       "型が不正（型 129）: 3"},
      {"count 0", kIfd0, 0x0112, kShort, {}, "", "値なし（個数0）", 0},
      {"count other than fixed", kExif, 0x829D, kRational, {22, 10, 28, 10}, "",
       "個数が不正（2 個）: 22/10, 28/10"},
      {"zero denominator", kExif, 0x829D, kRational, {22, 0}, "", "22/0（分母0）"},
      {"zero denominator of an exposure", kExif, 0x829A, kRational, {1, 0}, "", "1/0（分母0）"},
      {"zero denominator of an APEX value", kExif, 0x9201, kSRational, {5, 0}, "", "5/0（分母0）"},
      {"zero denominator in a position", kGps, 0x0004, kRational, {3, 1, 0, 0, 1, 1}, "",
       "0/0（分母0）"},
      {"zero denominator in a time", kGps, 0x0007, kRational, {1, 1, 2, 1, 3, 0}, "",
       "3/0（分母0）"},
      {"zero denominator of an unknown tag", kExif, 0xBEEF, kRational, {7, 0}, "", "7/0（分母0）"},
      {"unknown type", kExif, 0x829D, 99, {}, "", "不明な型（99）", 1},
      {"APEX value beyond any camera", kExif, 0x9201, kSRational, {1000, 1}, "",
       "APEX 1000（換算できません）"},
  });
  // clang-format on
}

// Values that run past the loaded bytes must be reported as out of range, with the loaded share
// when part of the value is there, in both byte orders.
TEST(TagDecoding, valuesBeyondTheLoadedBytesAreOutOfRange) {
  for (ByteOrder order : {ByteOrder::Intel, ByteOrder::Motorola}) {
    // the whole value lies past the end of the bytes
    const BuiltEntry gone = Build(order, 0x829D, kRational, {22, 10}, "", kCountOfItems, 8);
    EXPECT_EQ(Utf8(DecodeEntryValue(kExif, gone.record)), Utf8("範囲外"));
    // half of it was loaded
    const BuiltEntry half =
        Build(order, 0x0002, kRational, {40, 1, 26, 1, 4910, 100}, "", kCountOfItems, 12);
    EXPECT_EQ(Utf8(DecodeEntryValue(kGps, half.record)),
              Utf8("範囲外（24 バイト中 12 バイトのみ）"));
    // a huge count over a short value
    const BuiltEntry huge = Build(order, 0x927C, kUndefined, {}, "abcdefgh", 0x7FFFFFFF);
    EXPECT_EQ(Utf8(DecodeEntryValue(kExif, huge.record)),
              Utf8("範囲外（2147483647 バイト中 8 バイトのみ）"));
    // a value longer than the record loads is whole, not out of range
    const BuiltEntry longBlock = Build(order, 0x927C, kUndefined, {}, std::string(70000, 'x'));
    EXPECT_EQ(Utf8(DecodeEntryValue(kExif, longBlock.record)), Utf8("70000 バイト"));
  }
}

// The longest texts any entry can give: long lists, long text, long comments. Each is cut
// at a character boundary, ends in "…" and stays within the limit.
TEST(TagDecoding, longValuesAreCutWithAnEllipsis) {
  // The expected ending, which is three UTF-8 bytes.
  const std::string ellipsis = "…";
  std::string longText(2000, 'a');
  std::string unicode("UNICODE\0", 8);
  // Each "\x42\x30" pair is one little-endian UCS-2 unit, matching the Intel build below.
  for (int k = 0; k < 1000; ++k) unicode += std::string("\x42\x30", 2);  // あ
  // clang-format off
  const std::vector<Row> rows = {
      {"many SHORTs", kIfd0, 0x0111, kShort, Numbers(3000, 65535), "", ""},
      {"long ASCII", kIfd0, 0x010E, kAscii, {}, longText, ""},
      {"long hex", kExif, 0xBEEF, kUndefined, {}, longText, ""},
      {"long Unicode comment", kExif, 0x9286, kUndefined, {}, unicode, ""},
      {"many enumeration items", kIfd0, 0x0153, kShort, Numbers(500, 1), "", ""},
  };
  // clang-format on
  for (const Row& row : rows) {
    // Only Intel order is used here, so the Unicode text above decodes as intended.
    const BuiltEntry built = Build(ByteOrder::Intel, row.tag, row.type, row.items, row.text);
    const std::string text = DecodeEntryValue(row.kind, built.record);
    // 300 is the length limit that these rows are held to.
    EXPECT_LE(text.size(), 300u) << row.what;
    // This stops the row before substr is called. On a text shorter than the ellipsis, substr's
    // start position would wrap around and substr would throw.
    ASSERT_GE(text.size(), ellipsis.size()) << row.what;
    EXPECT_EQ(text.substr(text.size() - ellipsis.size()), ellipsis) << row.what;
    // A U+FFFD here means the cut split a multibyte character.
    EXPECT_EQ(Utf8(text).find("\xEF\xBF\xBD"), std::string::npos) << row.what;
  }
}

// Every known tag, fed every type and a few counts of edge-value bytes, decodes to a bounded
// text of whole characters without throwing.
TEST(TagDecoding, anyBytesOfAnyKnownTagGiveABoundedText) {
  // The 12-byte entry is followed by 64 value bytes that hold the fill. A value longer than 64
  // bytes, such as 64 DOUBLEs, runs off the end and exercises the out-of-range path.
  std::vector<uint8_t> bytes(12 + 64);
  for (DirectoryKind kind : {kIfd0, kIfd1, kExif, kGps, kInterop}) {
    // A uint32_t counter, because a uint16_t counter would wrap past 0xFFFF and never end. Only
    // tags the dictionary knows for each directory are tried.
    for (uint32_t tag = 0; tag <= 0xFFFF; ++tag) {
      if (FindTag(kind, static_cast<uint16_t>(tag)) == nullptr) continue;
      // Types 1 to 13, the same range the dictionary test allows in a tag's Types mask. Each known
      // tag is decoded 13 × 6 × 5 × 2 = 780 times per directory.
      for (uint16_t type = 1; type <= 13; ++type) {
        for (uint32_t count : {1u, 2u, 3u, 4u, 8u, 64u}) {
          for (uint8_t fill : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            for (ByteOrder order : {ByteOrder::Intel, ByteOrder::Motorola}) {
              // The fill is reset for each case before the 12-byte header is laid over the start.
              std::fill(bytes.begin(), bytes.end(), fill);
              std::vector<uint8_t> head;
              Put(head, tag, 2, order);
              Put(head, type, 2, order);
              Put(head, count, 4, order);
              // When the value fits in 4 bytes, the offset field carries the fill in each of its
              // four bytes, for example 0x7F7F7F7F. Otherwise the field points at offset 12. The
              // product is taken in 64 bits.
              Put(head, uint64_t{TypeSize(type)} * count <= 4 ? fill * 0x01010101u : 12, 4, order);
              std::copy(head.begin(), head.end(), bytes.begin());
              const ByteOrderReader reader(bytes, order);
              const EntryRecord entry = ReadEntryRecord(reader, 0, 0);
              const std::string text = DecodeEntryValue(kind, entry);
              // ASSERT ends the test at the first failing case instead of reporting every case
              // after it. The tag, type and count identify the case.
              ASSERT_FALSE(text.empty()) << tag << " " << type << " " << count;
              ASSERT_LE(text.size(), 300u) << tag << " " << type << " " << count;
              // A U+FFFD after conversion marks a character cut or built wrongly by the decoder.
              ASSERT_EQ(Utf8(text).find("\xEF\xBF\xBD"), std::string::npos)
                  << "a broken character: tag " << tag << " type " << type;
            }
          }
        }
      }
    }
  }
}

}  // namespace
