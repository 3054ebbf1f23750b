#pragma once
// The JSON form of the extended analysis, one object per file, made from what the listing
// read (ExtendedStructure): the directories in listing order and each entry's tag, name,
// type, count, positions, stored value and decoded text. UTF-8; valid JSON whatever the
// file holds (bytes that are not UTF-8 become U+FFFD). Written directly (JsonText): a
// document tree cost several times the analysis itself.

#include <optional>
#include <string>

#include "ExtendedStructure.h"

namespace core {

enum class JsonStatus { Ok, Refused, Failed };

struct JsonFile {
  std::string File;  // the name as given: native bytes
  JsonStatus Status = JsonStatus::Ok;
  std::string Message;                           // Shift-JIS: why it was refused or failed
  const ExtendedStructure* Structure = nullptr;  // what was read; null when refused
  std::optional<ContainerKind> Container;        // the kind of file, when it was read
};

// Appends the object of one file to Out on one line, without a line end.
void AppendJsonObject(const JsonFile& File, std::string& Out);

}  // namespace core
