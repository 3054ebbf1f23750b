/*
 * Turns tag dictionary entries and decoded entry values into bounded-length display text. CutSjis
 * is the one cutting routine: names pass through InfoName and values through DecodeEntryValue, and
 * both are then cut so that they never end inside a Shift-JIS pair.
 */
#include "EntryTexts.h"

#include <cstring>

#include "ShiftJis.h"
#include "TagDecoding.h"
#include "TagDictionary.h"

namespace core {

std::string_view CutSjis(std::string_view Text, size_t Limit) {
  if (Text.size() <= Limit) return Text;
  size_t end = 0;
  while (end < Limit) {
    // A lead byte counts as a pair only when a byte follows it, so a lone lead byte at the end of
    // Text is kept as one byte. With Limit 3 and two pairs, the first step reaches 2, the second
    // would reach 4, so 2 bytes are kept.
    const bool pair =
        platform::IsSjisLeadByte(static_cast<unsigned char>(Text[end])) && end + 1 < Text.size();
    const size_t next = end + (pair ? 2 : 1);
    if (next > Limit) break;
    end = next;
  }
  return Text.substr(0, end);
}

namespace {

std::string_view InfoName(const TagInfo* info) {
  if (!info || !info->Name) return {};
  return CutSjis(info->Name, kMaxNameBytes);
}

}  // namespace

std::string_view EntryName(DirectoryKind Kind, uint16_t Tag) {
  return InfoName(FindTag(Kind, Tag));
}

std::string_view ListedName(DirectoryKind Kind, uint16_t Tag) {
  return ListedName(FindTag(Kind, Tag));
}

std::string_view ListedName(const TagInfo* Info) {
  const std::string_view name = InfoName(Info);
  return name.empty() ? std::string_view(kUnknownTagName) : name;
}

std::string EntryValueText(DirectoryKind Kind, const EntryRecord& Entry) {
  return EntryValueText(Kind, Entry, FindTag(Kind, Entry.Tag));
}

std::string EntryValueText(DirectoryKind Kind, const EntryRecord& Entry, const TagInfo* Info) {
  std::string text = DecodeEntryValue(Kind, Entry, Info);
  // The value is owned text, so it is shortened to the length of the cut view.
  if (text.size() > kMaxValueTextBytes) text.resize(CutSjis(text, kMaxValueTextBytes).size());
  return text;
}

}  // namespace core
