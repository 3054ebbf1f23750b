#pragma once
// The value of an entry as a person reads it, in Japanese: numbers with their units,
// rationals as stored and as a decimal, APEX values converted, enumerations named, the
// UNDEFINED values that the standard gives a meaning decoded.
//
// How the texts are written:
//   - a number and its unit are separated by a space: "4.15 mm", "1/40 秒", "639.61 m",
//     "72 画素/単位" (the resolution's unit is the ResolutionUnit entry's), "4032 画素";
//   - a rational is read as a decimal (trailing zeros dropped) and followed by the stored
//     fraction in （）, unless its denominator is 1: "F2.2（22/10）", "4.15 mm（415/100）";
//     exposure times read "1/40 秒" up to a quarter second and "0.5 秒" above; APEX values
//     are converted and given after: "1/40 秒（APEX 5.32）", "F2.2（APEX 2.28）", "+0.33 EV";
//   - an enumeration is its code, then its name in （）: "3（絞り優先）", "N（北緯）"; a code
//     that the standard does not define reads "7（不明）"; the flash value lists its bits:
//     "25（発光、自動）";
//   - offsets count from the TIFF header: "オフセット 1090"; several items are separated
//     by ", "; GPS positions read "40度26分49.1秒（40.446972度）",
//     times "18:12:23.06 UTC"; versions "2.32"; data blocks "1234 バイト";
//   - ASCII text stands as it is, up to its first zero byte; a byte that is no character
//     reads \xHH; an empty text reads "（空）";
//   - faults: "範囲外" (the value lies beyond the loaded bytes), "型が不正（型 5）: ..." (a
//     type the standard does not allow, then the value by its type), "個数が不正（3 個）: ...",
//     "値なし（個数0）", "22/0（分母0）", "不明な型（99）";
//   - a text longer than 300 bytes is cut and ends in "…".

#include <string>

#include "EntryRecord.h"
#include "TagDictionary.h"

namespace core {

// The decoded value of Entry in a directory of Kind, as Shift-JIS text. Never throws: a
// value beyond the loaded bytes, of an unexpected type or with a zero denominator is
// shown as such, and the text is at most a few hundred bytes whatever the entry holds.
std::string DecodeEntryValue(DirectoryKind Kind, const EntryRecord& Entry);
// The same, with Info the dictionary's entry for the tag (FindTag(Kind, Entry.Tag)) found
// already.
std::string DecodeEntryValue(DirectoryKind Kind, const EntryRecord& Entry, const TagInfo* Info);

}  // namespace core
