/*
 * Maps a directory kind and a tag number to a dictionary row. Each row holds the tag, its Japanese
 * name, a mask of the types the tag may have, the count it must have, and its English name. Decode
 * in the decoding code reads Types and Count: a count of 0 lets any count pass, and text types
 * skip the count check. The four tables are constexpr, and each gets an index built from it at
 * compile time. FindTag picks the tables for a kind, and the order in which to search them.
 */
#include "TagDictionary.h"

#include "TagIndex.h"
#include "TagTypes.h"

namespace core {

// The names follow the Japanese edition of the Exif standard; the TIFF, TIFF/EP, DNG and
// Windows tags that the standard does not name are named in the same manner. Each table is
// sorted by tag (checked below at compile time); a tag is found through an index made
// from it at compile time.

namespace {

// A mask rather than a type. Decode tests Types & TypeBitOf(Entry.Type), so an ImageWidth stored
// as SHORT and one stored as LONG both pass with no "型が不正". Masks are combined with |. IPTC-NAA,
// for example, adds kLONG to kBinary, so a LONG-typed block is also accepted.
constexpr uint32_t kShortOrLong = kSHORT | kLONG;
// Data blocks that files write as BYTE or as UNDEFINED, such as XMP and ImageResources. Either
// type matches the row, so neither gets the type fault.
constexpr uint32_t kBinary = kBYTE | kUNDEFINED;

// IFD0 and IFD1: the TIFF tags the standard uses, TIFF/EP's tags of IFD0, and the tags of
// other standards and programs that photographs commonly carry.
constexpr TagInfo kTiffTags[] = {
    {0x000B, "処理ソフトウェア", kASCII, 0, "ProcessingSoftware"},
    {0x00FE, "サブファイルの種類", kLONG, 1, "NewSubfileType"},
    {0x00FF, "サブファイルの種類（旧）", kSHORT, 1, "SubfileType"},
    {0x0100, "画像の幅", kShortOrLong, 1, "ImageWidth"},
    {0x0101, "画像の高さ", kShortOrLong, 1, "ImageLength"},
    {0x0102, "画像のビットの深さ", kSHORT, 0, "BitsPerSample"},
    {0x0103, "圧縮の種類", kSHORT, 1, "Compression"},
    {0x0106, "画素構成", kSHORT, 1, "PhotometricInterpretation"},
    {0x0107, "二値化の方法", kSHORT, 1, "Thresholding"},
    {0x010A, "ビットの並び順", kSHORT, 1, "FillOrder"},
    {0x010D, "文書名", kASCII, 0, "DocumentName"},
    {0x010E, "画像タイトル", kASCII, 0, "ImageDescription"},
    {0x010F, "画像入力機器のメーカー名", kASCII, 0, "Make"},
    {0x0110, "画像入力機器のモデル名", kASCII, 0, "Model"},
    {0x0111, "画像データのロケーション", kShortOrLong, 0, "StripOffsets"},
    {0x0112, "画像方向", kSHORT, 1, "Orientation"},
    {0x0115, "コンポーネント数", kSHORT, 1, "SamplesPerPixel"},
    {0x0116, "1ストリップあたりの行の数", kShortOrLong, 1, "RowsPerStrip"},
    {0x0117, "ストリップの総バイト数", kShortOrLong, 0, "StripByteCounts"},
    {0x0118, "サンプルの最小値", kSHORT, 0, "MinSampleValue"},
    {0x0119, "サンプルの最大値", kSHORT, 0, "MaxSampleValue"},
    {0x011A, "画像の幅の解像度", kRATIONAL, 1, "XResolution"},
    {0x011B, "画像の高さの解像度", kRATIONAL, 1, "YResolution"},
    {0x011C, "画像データの並び", kSHORT, 1, "PlanarConfiguration"},
    {0x011D, "ページ名", kASCII, 0, "PageName"},
    {0x011E, "画像の横位置", kRATIONAL, 1, "XPosition"},
    {0x011F, "画像の縦位置", kRATIONAL, 1, "YPosition"},
    {0x0128, "画像の幅と高さの解像度の単位", kSHORT, 1, "ResolutionUnit"},
    {0x0129, "ページ番号", kSHORT, 2, "PageNumber"},
    {0x012D, "再生階調カーブ特性", kSHORT, 0, "TransferFunction"},
    {0x0131, "使用ソフトウェア名", kASCII, 0, "Software"},
    {0x0132, "ファイル変更日時", kASCII, 20, "DateTime"},
    {0x013B, "作者名", kASCII, 0, "Artist"},
    {0x013C, "ホストコンピューター", kASCII, 0, "HostComputer"},
    {0x013D, "予測子", kSHORT, 1, "Predictor"},
    {0x013E, "参照白色点の色度座標値", kRATIONAL, 2, "WhitePoint"},
    {0x013F, "原色の色度座標値", kRATIONAL, 6, "PrimaryChromaticities"},
    {0x0140, "カラーマップ", kSHORT, 0, "ColorMap"},
    {0x0142, "タイルの幅", kShortOrLong, 1, "TileWidth"},
    {0x0143, "タイルの高さ", kShortOrLong, 1, "TileLength"},
    {0x0144, "タイルのオフセット", kLONG, 0, "TileOffsets"},
    {0x0145, "タイルのバイト数", kShortOrLong, 0, "TileByteCounts"},
    {0x014A, "下位IFDへのオフセット", kLONG | kIFD, 0, "SubIFDs"},
    {0x0152, "追加サンプルの意味", kSHORT, 0, "ExtraSamples"},
    {0x0153, "サンプルの形式", kSHORT, 0, "SampleFormat"},
    {0x015B, "JPEGテーブル", kUNDEFINED, 0, "JPEGTables"},
    {0x0201, "JPEGのSOIへのオフセット", kLONG, 1, "JPEGInterchangeFormat"},
    {0x0202, "JPEGデータのバイト数", kLONG, 1, "JPEGInterchangeFormatLength"},
    {0x0211, "色変換マトリクス係数", kRATIONAL, 3, "YCbCrCoefficients"},
    {0x0212, "YCCの画素構成（YとCの間引き率）", kSHORT, 2, "YCbCrSubSampling"},
    {0x0213, "YCCの画素構成（YとCの位置）", kSHORT, 1, "YCbCrPositioning"},
    {0x0214, "参照黒色点値と参照白色点値", kRATIONAL, 6, "ReferenceBlackWhite"},
    {0x02BC, "XMPメタデータ", kBinary, 0, "XMLPacket"},
    {0x4746, "評価", kSHORT, 1, "Rating"},
    {0x4749, "評価（パーセント）", kSHORT, 1, "RatingPercent"},
    {0x800D, "画像ID", kASCII, 0, "ImageID"},
    {0x828D, "CFA繰り返しパターンの大きさ", kSHORT, 2, "CFARepeatPatternDim"},
    {0x828E, "CFAパターン（TIFF/EP）", kBYTE, 0, "CFAPattern"},
    {0x8298, "撮影著作権者／編集著作権者", kASCII, 0, "Copyright"},
    {0x83BB, "IPTC-NAAメタデータ", kBinary | kLONG, 0, "IPTC-NAA"},
    {0x8649, "画像リソースブロック", kBinary, 0, "ImageResources"},
    {0x8769, "Exifタグ（Exif IFDへのポインター）", kLONG | kIFD, 1, "ExifIFDPointer"},
    {0x8773, "ICCプロファイル", kUNDEFINED, 0, "InterColorProfile"},
    {0x8825, "GPSタグ（GPS IFDへのポインター）", kLONG | kIFD, 1, "GPSInfoIFDPointer"},
    {0x920B, "フラッシュ強度（TIFF/EP）", kRATIONAL, 0, "FlashEnergy"},
    {0x920C, "空間周波数応答（TIFF/EP）", kUNDEFINED, 0, "SpatialFrequencyResponse"},
    {0x920D, "ノイズ", kUNDEFINED, 0, "Noise"},
    {0x920E, "焦点面の幅の解像度（TIFF/EP）", kRATIONAL, 1, "FocalPlaneXResolution"},
    {0x920F, "焦点面の高さの解像度（TIFF/EP）", kRATIONAL, 1, "FocalPlaneYResolution"},
    {0x9210, "焦点面解像度単位（TIFF/EP）", kSHORT, 1, "FocalPlaneResolutionUnit"},
    {0x9211, "画像番号", kLONG, 1, "ImageNumber"},
    {0x9212, "機密区分", kASCII, 0, "SecurityClassification"},
    {0x9213, "画像の履歴", kASCII, 0, "ImageHistory"},
    {0x9214, "被写体位置（TIFF/EP）", kSHORT, 0, "SubjectLocation"},
    {0x9215, "露出インデックス（TIFF/EP）", kRATIONAL, 0, "ExposureIndex"},
    {0x9216, "TIFF/EP規格のバージョン", kBYTE, 4, "TIFF-EPStandardID"},
    {0x9217, "センサー方式（TIFF/EP）", kSHORT, 1, "SensingMethod"},
    {0x9C9B, "タイトル（Windows）", kBYTE, 0, "XPTitle"},
    {0x9C9C, "コメント（Windows）", kBYTE, 0, "XPComment"},
    {0x9C9D, "作成者（Windows）", kBYTE, 0, "XPAuthor"},
    {0x9C9E, "キーワード（Windows）", kBYTE, 0, "XPKeywords"},
    {0x9C9F, "件名（Windows）", kBYTE, 0, "XPSubject"},
    {0xC4A5, "プリント・イメージ・マッチング情報", kUNDEFINED, 0, "PrintIM"},
    {0xC612, "DNGバージョン", kBYTE, 4, "DNGVersion"},
    {0xC613, "DNG下位互換バージョン", kBYTE, 4, "DNGBackwardVersion"},
    {0xC614, "カメラ機種の固有名", kASCII, 0, "UniqueCameraModel"},
    {0xC615, "カメラ機種の各国語名", kASCII | kBYTE, 0, "LocalizedCameraModel"},
    {0xC621, "色変換行列1", kSRATIONAL, 0, "ColorMatrix1"},
    {0xC622, "色変換行列2", kSRATIONAL, 0, "ColorMatrix2"},
    {0xC623, "カメラ較正行列1", kSRATIONAL, 0, "CameraCalibration1"},
    {0xC624, "カメラ較正行列2", kSRATIONAL, 0, "CameraCalibration2"},
    {0xC627, "アナログバランス", kRATIONAL, 0, "AnalogBalance"},
    {0xC628, "撮影時のニュートラル値", kSHORT | kRATIONAL, 0, "AsShotNeutral"},
    {0xC629, "撮影時の白色点の色度座標値", kRATIONAL, 2, "AsShotWhiteXY"},
    {0xC62A, "基準露出", kSRATIONAL, 1, "BaselineExposure"},
    {0xC62B, "基準ノイズ", kRATIONAL, 1, "BaselineNoise"},
    {0xC62C, "基準シャープネス", kRATIONAL, 1, "BaselineSharpness"},
    {0xC62E, "線形応答の上限", kRATIONAL, 1, "LinearResponseLimit"},
    {0xC62F, "カメラのシリアル番号", kASCII, 0, "CameraSerialNumber"},
    {0xC630, "レンズの仕様情報（DNG）", kRATIONAL, 4, "LensInfo"},
    {0xC633, "シャドウの倍率", kRATIONAL, 1, "ShadowScale"},
    {0xC634, "DNG非公開データ", kBYTE, 0, "DNGPrivateData"},
    {0xC635, "メーカーノートの安全性", kSHORT, 1, "MakerNoteSafety"},
    {0xC65A, "較正光源1", kSHORT, 1, "CalibrationIlluminant1"},
    {0xC65B, "較正光源2", kSHORT, 1, "CalibrationIlluminant2"},
    {0xC65D, "RAWデータの固有ID", kBYTE, 16, "RawDataUniqueID"},
    {0xC68B, "元のRAWファイル名", kASCII | kBYTE, 0, "OriginalRawFileName"},
    {0xEA1C, "パディング", kUNDEFINED, 0, "Padding"},
};

// The Exif directory.
constexpr TagInfo kExifTags[] = {
    {0x829A, "露出時間", kRATIONAL, 1, "ExposureTime"},
    {0x829D, "Fナンバー", kRATIONAL, 1, "FNumber"},
    {0x8822, "露出プログラム", kSHORT, 1, "ExposureProgram"},
    {0x8824, "スペクトル感度", kASCII, 0, "SpectralSensitivity"},
    {0x8827, "撮影感度", kSHORT, 0, "PhotographicSensitivity"},
    {0x8828, "光電変換関数", kUNDEFINED, 0, "OECF"},
    {0x8830, "感度種別", kSHORT, 1, "SensitivityType"},
    {0x8831, "標準出力感度", kLONG, 1, "StandardOutputSensitivity"},
    {0x8832, "推奨露光指数", kLONG, 1, "RecommendedExposureIndex"},
    {0x8833, "ISOスピード", kLONG, 1, "ISOSpeed"},
    {0x8834, "ISOスピードラチチュードyyy", kLONG, 1, "ISOSpeedLatitudeyyy"},
    {0x8835, "ISOスピードラチチュードzzz", kLONG, 1, "ISOSpeedLatitudezzz"},
    {0x9000, "Exifバージョン", kUNDEFINED, 4, "ExifVersion"},
    {0x9003, "原画像データの生成日時", kASCII, 20, "DateTimeOriginal"},
    {0x9004, "デジタルデータの作成日時", kASCII, 20, "DateTimeDigitized"},
    {0x9010, "ファイル変更日時のタイムゾーン", kASCII, 7, "OffsetTime"},
    {0x9011, "原画像データの生成日時のタイムゾーン", kASCII, 7, "OffsetTimeOriginal"},
    {0x9012, "デジタルデータの作成日時のタイムゾーン", kASCII, 7, "OffsetTimeDigitized"},
    {0x9101, "各コンポーネントの意味", kUNDEFINED, 4, "ComponentsConfiguration"},
    {0x9102, "画像圧縮モード", kRATIONAL, 1, "CompressedBitsPerPixel"},
    {0x9201, "シャッタースピード", kSRATIONAL, 1, "ShutterSpeedValue"},
    {0x9202, "絞り値", kRATIONAL, 1, "ApertureValue"},
    {0x9203, "輝度値", kSRATIONAL, 1, "BrightnessValue"},
    {0x9204, "露光補正値", kSRATIONAL, 1, "ExposureBiasValue"},
    {0x9205, "レンズ最小F値", kRATIONAL, 1, "MaxApertureValue"},
    {0x9206, "被写体距離", kRATIONAL, 1, "SubjectDistance"},
    {0x9207, "測光方式", kSHORT, 1, "MeteringMode"},
    {0x9208, "光源", kSHORT, 1, "LightSource"},
    {0x9209, "フラッシュ", kSHORT, 1, "Flash"},
    {0x920A, "レンズ焦点距離", kRATIONAL, 1, "FocalLength"},
    {0x9214, "被写体領域", kSHORT, 0, "SubjectArea"},
    {0x927C, "メーカーノート", kUNDEFINED, 0, "MakerNote"},
    {0x9286, "ユーザーコメント", kUNDEFINED, 0, "UserComment"},
    {0x9290, "ファイル変更日時の秒以下", kASCII, 0, "SubSecTime"},
    {0x9291, "原画像データの生成日時の秒以下", kASCII, 0, "SubSecTimeOriginal"},
    {0x9292, "デジタルデータの作成日時の秒以下", kASCII, 0, "SubSecTimeDigitized"},
    {0x9400, "温度", kSRATIONAL, 1, "Temperature"},
    {0x9401, "湿度", kRATIONAL, 1, "Humidity"},
    {0x9402, "気圧", kRATIONAL, 1, "Pressure"},
    {0x9403, "水深", kSRATIONAL, 1, "WaterDepth"},
    {0x9404, "加速度", kRATIONAL, 1, "Acceleration"},
    {0x9405, "カメラの仰俯角", kSRATIONAL, 1, "CameraElevationAngle"},
    {0xA000, "対応フラッシュピックスバージョン", kUNDEFINED, 4, "FlashpixVersion"},
    {0xA001, "色空間情報", kSHORT, 1, "ColorSpace"},
    {0xA002, "実効画像幅", kShortOrLong, 1, "PixelXDimension"},
    {0xA003, "実効画像高さ", kShortOrLong, 1, "PixelYDimension"},
    {0xA004, "関連音声ファイル", kASCII, 13, "RelatedSoundFile"},
    {0xA005, "互換性IFDへのポインター", kLONG | kIFD, 1, "InteroperabilityIFDPointer"},
    {0xA20B, "フラッシュ強度", kRATIONAL, 1, "FlashEnergy"},
    {0xA20C, "空間周波数応答", kUNDEFINED, 0, "SpatialFrequencyResponse"},
    {0xA20E, "焦点面の幅の解像度", kRATIONAL, 1, "FocalPlaneXResolution"},
    {0xA20F, "焦点面の高さの解像度", kRATIONAL, 1, "FocalPlaneYResolution"},
    {0xA210, "焦点面解像度単位", kSHORT, 1, "FocalPlaneResolutionUnit"},
    {0xA214, "被写体位置", kSHORT, 2, "SubjectLocation"},
    {0xA215, "露出インデックス", kRATIONAL, 1, "ExposureIndex"},
    {0xA217, "センサー方式", kSHORT, 1, "SensingMethod"},
    {0xA300, "ファイルソース", kUNDEFINED, 1, "FileSource"},
    {0xA301, "シーンタイプ", kUNDEFINED, 1, "SceneType"},
    {0xA302, "CFAパターン", kUNDEFINED, 0, "CFAPattern"},
    {0xA401, "個別画像処理", kSHORT, 1, "CustomRendered"},
    {0xA402, "露出モード", kSHORT, 1, "ExposureMode"},
    {0xA403, "ホワイトバランス", kSHORT, 1, "WhiteBalance"},
    {0xA404, "デジタルズーム倍率", kRATIONAL, 1, "DigitalZoomRatio"},
    {0xA405, "35mm換算レンズ焦点距離", kSHORT, 1, "FocalLengthIn35mmFilm"},
    {0xA406, "撮影シーンタイプ", kSHORT, 1, "SceneCaptureType"},
    {0xA407, "ゲイン制御", kSHORT, 1, "GainControl"},
    {0xA408, "撮影コントラスト", kSHORT, 1, "Contrast"},
    {0xA409, "撮影彩度", kSHORT, 1, "Saturation"},
    {0xA40A, "撮影シャープネス", kSHORT, 1, "Sharpness"},
    {0xA40B, "撮影条件記述情報", kUNDEFINED, 0, "DeviceSettingDescription"},
    {0xA40C, "被写体距離レンジ", kSHORT, 1, "SubjectDistanceRange"},
    {0xA420, "画像ユニークID", kASCII, 33, "ImageUniqueID"},
    {0xA430, "カメラ所有者名", kASCII, 0, "CameraOwnerName"},
    {0xA431, "カメラシリアル番号", kASCII, 0, "BodySerialNumber"},
    {0xA432, "レンズの仕様情報", kRATIONAL, 4, "LensSpecification"},
    {0xA433, "レンズのメーカー名", kASCII, 0, "LensMake"},
    {0xA434, "レンズのモデル名", kASCII, 0, "LensModel"},
    {0xA435, "レンズシリアル番号", kASCII, 0, "LensSerialNumber"},
    {0xA436, "画像のタイトル", kASCII, 0, "ImageTitle"},
    {0xA437, "撮影者名", kASCII, 0, "Photographer"},
    {0xA438, "画像編集者名", kASCII, 0, "ImageEditor"},
    {0xA439, "カメラのファームウェア", kASCII, 0, "CameraFirmware"},
    {0xA43A, "RAW現像ソフトウェア名", kASCII, 0, "RAWDevelopingSoftware"},
    {0xA43B, "画像編集ソフトウェア名", kASCII, 0, "ImageEditingSoftware"},
    {0xA43C, "メタデータ編集ソフトウェア名", kASCII, 0, "MetadataEditingSoftware"},
    {0xA460, "合成画像", kSHORT, 1, "CompositeImage"},
    {0xA461, "合成画像の素材画像数", kSHORT, 2, "SourceImageNumberOfCompositeImage"},
    {0xA462, "合成画像の素材画像の露出時間", kUNDEFINED, 0, "SourceExposureTimesOfCompositeImage"},
    {0xA500, "再生ガンマ", kRATIONAL, 1, "Gamma"},
    {0xEA1C, "パディング", kUNDEFINED, 0, "Padding"},
    {0xEA1D, "オフセットスキーマ", kSLONG, 1, "OffsetSchema"},
};

// The GPS directory.
constexpr TagInfo kGpsTags[] = {
    {0x0000, "GPSタグのバージョン", kBYTE, 4, "GPSVersionID"},
    {0x0001, "北緯（N）または南緯（S）", kASCII, 2, "GPSLatitudeRef"},
    {0x0002, "緯度（度、分、秒）", kRATIONAL, 3, "GPSLatitude"},
    {0x0003, "東経（E）または西経（W）", kASCII, 2, "GPSLongitudeRef"},
    {0x0004, "経度（度、分、秒）", kRATIONAL, 3, "GPSLongitude"},
    {0x0005, "高度の基準", kBYTE, 1, "GPSAltitudeRef"},
    {0x0006, "高度", kRATIONAL, 1, "GPSAltitude"},
    {0x0007, "GPSの時間（原子時計の時間）", kRATIONAL, 3, "GPSTimeStamp"},
    {0x0008, "測位に使った衛星信号", kASCII, 0, "GPSSatellites"},
    {0x0009, "GPS受信機の状態", kASCII, 2, "GPSStatus"},
    {0x000A, "GPSの測位方法", kASCII, 2, "GPSMeasureMode"},
    {0x000B, "測位の信頼性", kRATIONAL, 1, "GPSDOP"},
    {0x000C, "速度の単位", kASCII, 2, "GPSSpeedRef"},
    {0x000D, "速度", kRATIONAL, 1, "GPSSpeed"},
    {0x000E, "進行方向の基準", kASCII, 2, "GPSTrackRef"},
    {0x000F, "進行方向", kRATIONAL, 1, "GPSTrack"},
    {0x0010, "撮影した画像の方向の基準", kASCII, 2, "GPSImgDirectionRef"},
    {0x0011, "撮影した画像の方向", kRATIONAL, 1, "GPSImgDirection"},
    {0x0012, "測位に用いた地図データ", kASCII, 0, "GPSMapDatum"},
    {0x0013, "目的地の北緯（N）または南緯（S）", kASCII, 2, "GPSDestLatitudeRef"},
    {0x0014, "目的地の緯度", kRATIONAL, 3, "GPSDestLatitude"},
    {0x0015, "目的地の東経（E）または西経（W）", kASCII, 2, "GPSDestLongitudeRef"},
    {0x0016, "目的地の経度", kRATIONAL, 3, "GPSDestLongitude"},
    {0x0017, "目的地の方角の基準", kASCII, 2, "GPSDestBearingRef"},
    {0x0018, "目的地の方角", kRATIONAL, 1, "GPSDestBearing"},
    {0x0019, "目的地までの距離の単位", kASCII, 2, "GPSDestDistanceRef"},
    {0x001A, "目的地までの距離", kRATIONAL, 1, "GPSDestDistance"},
    {0x001B, "測位方式の名称", kUNDEFINED, 0, "GPSProcessingMethod"},
    {0x001C, "測位地点の名称", kUNDEFINED, 0, "GPSAreaInformation"},
    {0x001D, "GPS日付", kASCII, 11, "GPSDateStamp"},
    {0x001E, "GPS補正測位", kSHORT, 1, "GPSDifferential"},
    {0x001F, "水平方向測位誤差", kRATIONAL, 1, "GPSHPositioningError"},
};

// The interoperability directory.
constexpr TagInfo kInteropTags[] = {
    {0x0001, "互換性識別子", kASCII, 0, "InteroperabilityIndex"},
    {0x0002, "互換性バージョン", kUNDEFINED, 4, "InteroperabilityVersion"},
    {0x1000, "関連画像ファイルフォーマット", kASCII, 0, "RelatedImageFileFormat"},
    {0x1001, "関連画像の幅", kShortOrLong, 1, "RelatedImageWidth"},
    {0x1002, "関連画像の高さ", kShortOrLong, 1, "RelatedImageLength"},
};

// Each table must stay in ascending tag order, because its index is made from it. A row added out
// of order stops the build here rather than leaving a tag that FindTag cannot find. A tag may
// appear in more than one table (0x9214 and 0xEA1C are in both kTiffTags and kExifTags), but
// within one table each tag must come after the one before it.
static_assert(SortedByTag(kTiffTags) && SortedByTag(kExifTags) && SortedByTag(kGpsTags) &&
                  SortedByTag(kInteropTags),
              "each table is sorted by tag");
// MakeTagIndex builds an index with room for kMaxTagBlocks, so HighBytes of each table must stay
// within that. Adding rows whose tags push a table past the limit fails the build here instead of
// producing an index that does not cover the table.
static_assert(HighBytes(kTiffTags) <= kMaxTagBlocks && HighBytes(kExifTags) <= kMaxTagBlocks &&
                  HighBytes(kGpsTags) <= kMaxTagBlocks && HighBytes(kInteropTags) <= kMaxTagBlocks,
              "each table fits an index");

// Each index belongs to the table it was made from. FindRow must always be given the matching
// pair, such as kTiffTags with kTiffIndex, since an index made from one table says nothing about
// the rows of another.
constexpr auto kTiffIndex = MakeTagIndex(kTiffTags);
constexpr auto kExifIndex = MakeTagIndex(kExifTags);
constexpr auto kGpsIndex = MakeTagIndex(kGpsTags);
constexpr auto kInteropIndex = MakeTagIndex(kInteropTags);

}  // namespace

// Returns null when the kind's tables have no row for the tag. Decode then shows the value by its
// type alone, through GenericValue. The returned pointer points into a static table and stays
// valid for the whole run.
const TagInfo* FindTag(DirectoryKind Kind, uint16_t Tag) {
  switch (Kind) {
    // IFD0 and IFD1 search the TIFF table first and fall back to the Exif table, so an Exif tag
    // found in IFD0 still gets a name and its checks. Where a tag is in both tables, the first
    // table searched wins. Tag 0x9214 in IFD0, for example, reads as 被写体位置（TIFF/EP）.
    case DirectoryKind::Ifd0:
    case DirectoryKind::Ifd1:
      if (const TagInfo* info = FindRow(kTiffTags, kTiffIndex, Tag)) return info;
      return FindRow(kExifTags, kExifIndex, Tag);
    // The Exif directory reverses the order. Its own rows win, so the same tag 0x9214 here reads
    // as 被写体領域. Any TIFF tag written into the Exif directory is still found through the fallback.
    case DirectoryKind::Exif:
      if (const TagInfo* info = FindRow(kExifTags, kExifIndex, Tag)) return info;
      return FindRow(kTiffTags, kTiffIndex, Tag);
    // GPS and interoperability tags are looked up in their own table only, with no fallback. Their
    // numbers overlap each other and the low TIFF tags: 0x0001 is GPSLatitudeRef in one and
    // InteroperabilityIndex in the other. A fallback would give the wrong row.
    case DirectoryKind::Gps:
      return FindRow(kGpsTags, kGpsIndex, Tag);
    case DirectoryKind::Interop:
      return FindRow(kInteropTags, kInteropIndex, Tag);
  }
  // The switch covers every listed kind, and each case returns. This return is reached only for a
  // DirectoryKind value outside those enumerators, which then gets no row.
  return nullptr;
}

}  // namespace core
