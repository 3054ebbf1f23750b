#pragma once
// The tag dictionary: every tag of the Exif standard's directories, and the TIFF tags that
// photographs commonly carry, with its Japanese name and its expected types and count.

#include <cstdint>

#include "EntryRecord.h"

namespace core {

struct TagInfo {
  uint16_t Tag = 0;
  const char* Name = nullptr;       // Japanese name, Shift-JIS
  uint32_t Types = 0;               // bit (1 << type) for each type the standard allows
  uint32_t Count = 0;               // the count the standard fixes; 0 when any count is allowed
  const char* FieldName = nullptr;  // the field's English name, e.g. "ExposureTime" (ASCII)
};

// The dictionary's entry for Tag in a directory of Kind; nullptr when the tag is unknown
// there. IFD0 and IFD1 share the TIFF tags. A tag of the Exif directory written in IFD0 or
// IFD1 (some cameras do), or a TIFF tag written in the Exif directory, is found as well: its
// meaning does not change with the directory it stands in.
const TagInfo* FindTag(DirectoryKind Kind, uint16_t Tag);

}  // namespace core
