#pragma once
// The name and the decoded value of an entry as the extended report and the JSON object
// show them: from the tag dictionary and the decodings, each cut to a bounded length.

#include <cstddef>
#include <string>
#include <string_view>

#include "EntryRecord.h"
#include "TagDictionary.h"

namespace core {

// What the names column says of a tag that the dictionary does not know.
inline constexpr char kUnknownTagName[] = "不明なタグ";

// The most bytes a name and a decoded value take on a line.
inline constexpr size_t kMaxNameBytes = 60;
inline constexpr size_t kMaxValueTextBytes = 300;

// The Japanese name (Shift-JIS) of Tag in a directory of Kind; empty when unknown.
std::string_view EntryName(DirectoryKind Kind, uint16_t Tag);

// The name as the listing shows it: EntryName, or kUnknownTagName.
std::string_view ListedName(DirectoryKind Kind, uint16_t Tag);
// The same from Info, the dictionary's entry for the tag (null when it is unknown).
std::string_view ListedName(const TagInfo* Info);

// The decoded value of Entry (Shift-JIS), at most kMaxValueTextBytes bytes.
std::string EntryValueText(DirectoryKind Kind, const EntryRecord& Entry);
// The same, with Info the dictionary's entry for the tag found already.
std::string EntryValueText(DirectoryKind Kind, const EntryRecord& Entry, const TagInfo* Info);

// The longest start of Text of at most Limit bytes that ends on a whole Shift-JIS character.
std::string_view CutSjis(std::string_view Text, size_t Limit);

}  // namespace core
