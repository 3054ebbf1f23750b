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
    const bool pair =
        platform::IsSjisLeadByte(static_cast<unsigned char>(Text[end])) && end + 1 < Text.size();
    const size_t next = end + (pair ? 2 : 1);
    if (next > Limit) break;
    end = next;
  }
  return Text.substr(0, end);
}

std::string_view EntryName(DirectoryKind Kind, uint16_t Tag) {
  const TagInfo* info = FindTag(Kind, Tag);
  if (!info || !info->Name) return {};
  return CutSjis(info->Name, kMaxNameBytes);
}

std::string_view ListedName(DirectoryKind Kind, uint16_t Tag) {
  const std::string_view name = EntryName(Kind, Tag);
  return name.empty() ? std::string_view(kUnknownTagName) : name;
}

std::string EntryValueText(DirectoryKind Kind, const EntryRecord& Entry) {
  std::string text = DecodeEntryValue(Kind, Entry);
  if (text.size() > kMaxValueTextBytes) text.resize(CutSjis(text, kMaxValueTextBytes).size());
  return text;
}

}  // namespace core
