/*
 * Turns the coded values of tags into Japanese names: each tag's codes live in a small table of
 * code and name, and each tag points at its table from one of three tag-sorted tables. These are
 * images and the Exif directory, GPS numbers, and GPS one-letter references. Each of those tables
 * gets a TagIndex built at compile time, so finding a tag's codes is two array reads.
 * FindEnumeration picks the table by directory kind, FindGpsLetters serves the letter references,
 * and Enumeration::NameOf then scans the chosen codes.
 */
#include "TagEnumerations.h"

#include <iterator>

#include "TagIndex.h"

namespace core {

namespace {

using Items = EnumerationItem;

// IFD0 and IFD1 (TIFF tags).
constexpr Items kNewSubfileType[] = {
    {0, "主画像"},
    {1, "縮小画像"},
    {2, "複数ページの画像の1ページ"},
    {3, "複数ページの画像の縮小画像"},
    {4, "透過マスク"},
    {5, "縮小画像の透過マスク"},
};
// The codes begin at 1 with no 0, so NameOf(0) gives nullptr for this tag while kNewSubfileType
// names 0.
constexpr Items kSubfileType[] = {
    {1, "主画像"},
    {2, "縮小画像"},
    {3, "複数ページの画像の1ページ"},
};
// Codes need not be contiguous or start at zero, since NameOf compares each code rather than
// indexing by it.
constexpr Items kCompression[] = {
    {1, "非圧縮"},
    {2, "CCITT 1次元ハフマン符号"},
    {3, "CCITT T.4（ファクシミリG3）"},
    {4, "CCITT T.6（ファクシミリG4）"},
    {5, "LZW"},
    {6, "JPEG圧縮・サムネイル用"},
    {7, "JPEG"},
    {8, "Deflate"},
    {32773, "PackBits"},
    {32946, "Deflate（旧）"},
    {34712, "JPEG 2000"},
    {34892, "非可逆JPEG"},
};
constexpr Items kPhotometric[] = {
    {0, "白が0の白黒"},
    {1, "黒が0の白黒"},
    {2, "RGB"},
    {3, "パレットカラー"},
    {4, "透過マスク"},
    {5, "CMYK"},
    {6, "YCbCr"},
    {8, "CIE L*a*b*"},
    {9, "ICC L*a*b*"},
    {10, "ITU L*a*b*"},
    {32803, "CFA（カラーフィルター配列）"},
    {34892, "リニアRAW"},
};
constexpr Items kThresholding[] = {
    {1, "二値化なし"},
    {2, "ディザまたはハーフトーン"},
    {3, "誤差拡散"},
};
constexpr Items kFillOrder[] = {
    {1, "上位ビットから"},
    {2, "下位ビットから"},
};
constexpr Items kOrientation[] = {
    {1, "標準"},
    {2, "左右反転"},
    {3, "180度回転"},
    {4, "上下反転"},
    {5, "左右反転し、時計回りに270度回転"},
    {6, "時計回りに90度回転"},
    {7, "左右反転し、時計回りに90度回転"},
    {8, "時計回りに270度回転"},
};
constexpr Items kPlanarConfiguration[] = {
    {1, "点順次形式"},
    {2, "面順次形式"},
};
constexpr Items kResolutionUnit[] = {
    {1, "単位なし"},
    {2, "インチ"},
    {3, "センチメートル"},
};
constexpr Items kPredictor[] = {
    {1, "予測なし"},
    {2, "水平差分"},
    {3, "浮動小数点の水平差分"},
};
constexpr Items kExtraSamples[] = {
    {0, "指定なし"},
    {1, "乗算済みのアルファ"},
    {2, "乗算されていないアルファ"},
};
constexpr Items kSampleFormat[] = {
    {1, "符号なし整数"},
    {2, "符号付き整数"},
    {3, "浮動小数点数"},
    {4, "未定義"},
};
constexpr Items kYCbCrPositioning[] = {
    {1, "中央"},
    {2, "一致"},
};
constexpr Items kMakerNoteSafety[] = {
    {0, "安全でない"},
    {1, "安全"},
};
// Counts one step below kSensingMethod: code 1 names the monochrome area sensor here but "未定義"
// there, so the two must stay separate tables.
constexpr Items kTiffEpSensingMethod[] = {
    {0, "未定義"},
    {1, "モノクロエリアセンサー"},
    {2, "単板カラーセンサー"},
    {3, "2板カラーセンサー"},
    {4, "3板カラーセンサー"},
    {5, "色順次カラーセンサー"},
    {7, "3線リニアセンサー"},
    {8, "色順次リニアセンサー"},
};

// The Exif directory.
constexpr Items kExposureProgram[] = {
    {0, "未定義"},
    {1, "マニュアル"},
    {2, "ノーマルプログラム"},
    {3, "絞り優先"},
    {4, "シャッター優先"},
    {5, "クリエイティブプログラム（被写界深度優先）"},
    {6, "アクションプログラム（シャッター速度優先）"},
    {7, "ポートレートモード（近景撮影）"},
    {8, "ランドスケープモード（遠景撮影）"},
};
constexpr Items kSensitivityType[] = {
    {0, "不明"},
    {1, "標準出力感度（SOS）"},
    {2, "推奨露光指数（REI）"},
    {3, "ISOスピード"},
    {4, "標準出力感度と推奨露光指数"},
    {5, "標準出力感度とISOスピード"},
    {6, "推奨露光指数とISOスピード"},
    {7, "標準出力感度と推奨露光指数とISOスピード"},
};
constexpr Items kMeteringMode[] = {
    {0, "不明"},           {1, "平均"},     {2, "中央重点"}, {3, "スポット"},
    {4, "マルチスポット"}, {5, "分割測光"}, {6, "部分測光"}, {255, "その他"},
};
constexpr Items kLightSource[] = {
    {0, "不明"},
    {1, "昼光"},
    {2, "蛍光灯"},
    {3, "タングステン（白熱灯）"},
    {4, "フラッシュ"},
    {9, "晴天"},
    {10, "曇天"},
    {11, "日陰"},
    {12, "昼光色蛍光灯（D 5700-7100K）"},
    {13, "昼白色蛍光灯（N 4600-5500K）"},
    {14, "白色蛍光灯（W 3800-4500K）"},
    {15, "温白色蛍光灯（WW 3250-3800K）"},
    {16, "電球色蛍光灯（L 2600-3250K）"},
    {17, "標準光源A"},
    {18, "標準光源B"},
    {19, "標準光源C"},
    {20, "D55"},
    {21, "D65"},
    {22, "D75"},
    {23, "D50"},
    {24, "ISOスタジオタングステン"},
    {255, "その他の光源"},
};
// Code is uint32_t, so 0xFFFF is held as 65535 and matches a SHORT value read as that number.
constexpr Items kColorSpace[] = {
    {1, "sRGB"},
    {0xFFFF, "未補正"},
};
constexpr Items kSensingMethod[] = {
    {1, "未定義"},
    {2, "単板カラーセンサー"},
    {3, "2板カラーセンサー"},
    {4, "3板カラーセンサー"},
    {5, "色順次カラーセンサー"},
    {7, "3線リニアセンサー"},
    {8, "色順次リニアセンサー"},
};
constexpr Items kCustomRendered[] = {
    {0, "通常処理"},
    {1, "特殊処理"},
};
constexpr Items kExposureMode[] = {
    {0, "露出自動"},
    {1, "露出マニュアル"},
    {2, "オートブラケット"},
};
constexpr Items kWhiteBalance[] = {
    {0, "ホワイトバランス自動"},
    {1, "ホワイトバランスマニュアル"},
};
constexpr Items kSceneCaptureType[] = {
    {0, "標準"},
    {1, "風景"},
    {2, "人物"},
    {3, "夜景"},
};
constexpr Items kGainControl[] = {
    {0, "なし"}, {1, "弱い増感"}, {2, "強い増感"}, {3, "弱い減感"}, {4, "強い減感"},
};
constexpr Items kContrast[] = {
    {0, "標準"},
    {1, "軟調"},
    {2, "硬調"},
};
constexpr Items kSaturation[] = {
    {0, "標準"},
    {1, "低彩度"},
    {2, "高彩度"},
};
constexpr Items kSharpness[] = {
    {0, "標準"},
    {1, "弱"},
    {2, "強"},
};
constexpr Items kSubjectDistanceRange[] = {
    {0, "不明"},
    {1, "マクロ"},
    {2, "近景"},
    {3, "遠景"},
};
constexpr Items kCompositeImage[] = {
    {0, "不明"},
    {1, "合成画像ではない"},
    {2, "一般合成画像"},
    {3, "撮影時合成画像"},
};
constexpr Items kFileSource[] = {
    {0, "その他"},
    {1, "透過型スキャナー"},
    {2, "反射型スキャナー"},
    {3, "デジタルスチルカメラ（DSC）"},
};
// Only code 1 is named; any other value of the tag gives nullptr.
constexpr Items kSceneType[] = {
    {1, "直接撮影された画像"},
};

// The GPS directory.
constexpr Items kAltitudeRef[] = {
    {0, "海抜"},
    {1, "海面下"},
    {2, "楕円体高（正）"},
    {3, "楕円体高（負）"},
};
constexpr Items kDifferential[] = {
    {0, "補正なし"},
    {1, "補正あり"},
};
// Letters are stored as their character codes ('N' is 78), so the caller passes the text's first
// byte as the Code.
constexpr Items kLatitudeRef[] = {{'N', "北緯"}, {'S', "南緯"}};
constexpr Items kLongitudeRef[] = {{'E', "東経"}, {'W', "西経"}};
constexpr Items kStatus[] = {{'A', "測位中"}, {'V', "測位中断"}};
constexpr Items kMeasureMode[] = {{'2', "2次元測位"}, {'3', "3次元測位"}};
constexpr Items kSpeedRef[] = {{'K', "km/h"}, {'M', "マイル/h"}, {'N', "ノット"}};
constexpr Items kDirectionRef[] = {{'M', "磁方位"}, {'T', "真方位"}};
constexpr Items kDistanceRef[] = {{'K', "km"}, {'M', "マイル"}, {'N', "海里"}};

// Keeps each table's length with its pointer, so Size can never disagree with the array it
// describes.
template <size_t N>
constexpr Enumeration Of(const Items (&Table)[N]) {
  return {Table, static_cast<uint32_t>(N)};
}

// Has the Tag field that SortedByTag, HighBytes, MakeTagIndex and FindRow read from every row.
struct TagEnumeration {
  uint16_t Tag;
  Enumeration Codes;
};

// Tags of IFD0, IFD1 and the Exif directory share one table: a tag means the same wherever
// a camera wrote it. TIFF/EP's SensingMethod (0x9217) counts differently from Exif's (0xA217).
constexpr TagEnumeration kImageEnumerations[] = {
    {0x00FE, Of(kNewSubfileType)},       {0x00FF, Of(kSubfileType)},
    {0x0103, Of(kCompression)},          {0x0106, Of(kPhotometric)},
    {0x0107, Of(kThresholding)},         {0x010A, Of(kFillOrder)},
    {0x0112, Of(kOrientation)},          {0x011C, Of(kPlanarConfiguration)},
    {0x0128, Of(kResolutionUnit)},       {0x013D, Of(kPredictor)},
    {0x0152, Of(kExtraSamples)},         {0x0153, Of(kSampleFormat)},
    {0x0213, Of(kYCbCrPositioning)},     {0x8822, Of(kExposureProgram)},
    {0x8830, Of(kSensitivityType)},      {0x9207, Of(kMeteringMode)},
    {0x9208, Of(kLightSource)},          {0x9210, Of(kResolutionUnit)},
    {0x9217, Of(kTiffEpSensingMethod)},  {0xA001, Of(kColorSpace)},
    {0xA210, Of(kResolutionUnit)},       {0xA217, Of(kSensingMethod)},
    {0xA300, Of(kFileSource)},           {0xA301, Of(kSceneType)},
    {0xA401, Of(kCustomRendered)},       {0xA402, Of(kExposureMode)},
    {0xA403, Of(kWhiteBalance)},         {0xA406, Of(kSceneCaptureType)},
    {0xA407, Of(kGainControl)},          {0xA408, Of(kContrast)},
    {0xA409, Of(kSaturation)},           {0xA40A, Of(kSharpness)},
    {0xA40C, Of(kSubjectDistanceRange)}, {0xA460, Of(kCompositeImage)},
    {0xC635, Of(kMakerNoteSafety)},      {0xC65A, Of(kLightSource)},
    {0xC65B, Of(kLightSource)},
};

// Only the numeric GPS codes are here; FindEnumeration never returns the letter tables.
constexpr TagEnumeration kGpsEnumerations[] = {
    {0x0005, Of(kAltitudeRef)},
    {0x001E, Of(kDifferential)},
};

// Kept apart because these tags hold ASCII text, not numbers; the same enumeration serves several
// tags, such as kDirectionRef for 0x000E, 0x0010 and 0x0017.
constexpr TagEnumeration kGpsLetters[] = {
    {0x0001, Of(kLatitudeRef)},  {0x0003, Of(kLongitudeRef)}, {0x0009, Of(kStatus)},
    {0x000A, Of(kMeasureMode)},  {0x000C, Of(kSpeedRef)},     {0x000E, Of(kDirectionRef)},
    {0x0010, Of(kDirectionRef)}, {0x0013, Of(kLatitudeRef)},  {0x0015, Of(kLongitudeRef)},
    {0x0017, Of(kDirectionRef)}, {0x0019, Of(kDistanceRef)},
};

// The strict order also rejects a duplicate tag, which MakeTagIndex would otherwise overwrite,
// keeping only the later row.
static_assert(SortedByTag(kImageEnumerations) && SortedByTag(kGpsEnumerations) &&
                  SortedByTag(kGpsLetters),
              "each table is sorted by tag");
// MakeTagIndex gives each distinct high byte its own Row block; the image table uses ten (0x00,
// 0x01, 0x02, 0x88, 0x92, 0xA0, 0xA2, 0xA3, 0xA4, 0xC6) of the sixteen.
static_assert(HighBytes(kImageEnumerations) <= kMaxTagBlocks &&
                  HighBytes(kGpsEnumerations) <= kMaxTagBlocks &&
                  HighBytes(kGpsLetters) <= kMaxTagBlocks,
              "each table fits an index");

// Each index is 256 + 16 × 256 = 4352 bytes, fixed at compile time.
constexpr auto kImageIndex = MakeTagIndex(kImageEnumerations);
constexpr auto kGpsIndex = MakeTagIndex(kGpsEnumerations);
constexpr auto kLettersIndex = MakeTagIndex(kGpsLetters);

// The enumeration of the row of Table tagged Tag, or nullptr.
const Enumeration* Search(const TagEnumeration* Table, const TagIndex& Index, uint16_t Tag) {
  // For 0xA402, Block[0xA4] holds 9, Row[8][0x02] holds 26, so the row is Table + 25, the
  // kExposureMode entry; a tag of an unused high byte stops at the first read.
  const TagEnumeration* row = FindRow(Table, Index, Tag);
  return row ? &row->Codes : nullptr;
}

}  // namespace

// A linear scan returning the first match; with Size 0 the loop never runs and the result is
// nullptr.
const char* Enumeration::NameOf(uint32_t Code) const {
  for (uint32_t k = 0; k < Size; ++k) {
    if (Items[k].Code == Code) return Items[k].Name;
  }
  return nullptr;
}

// IFD0, IFD1 and Exif share one table, so an Exif tag a camera wrote in IFD0, or a TIFF tag in the
// Exif directory, still finds its codes.
const Enumeration* FindEnumeration(DirectoryKind Kind, uint16_t Tag) {
  switch (Kind) {
    case DirectoryKind::Ifd0:
    case DirectoryKind::Ifd1:
    case DirectoryKind::Exif:
      return Search(kImageEnumerations, kImageIndex, Tag);
    case DirectoryKind::Gps:
      return Search(kGpsEnumerations, kGpsIndex, Tag);
    // The interoperability directory has no enumerated tags here.
    case DirectoryKind::Interop:
      return nullptr;
  }
  // Reached only for a Kind outside the listed enumerators, as the switch returns for each of
  // them.
  return nullptr;
}

// Takes no directory kind, so the caller must use it only for tags of the GPS directory; 0x0001
// gives kLatitudeRef, while 0x0005 gives nullptr here.
const Enumeration* FindGpsLetters(uint16_t Tag) {
  return Search(kGpsLetters, kLettersIndex, Tag);
}

}  // namespace core
