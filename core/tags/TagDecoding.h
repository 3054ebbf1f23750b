#pragma once
// The value of an entry as a person reads it, in Japanese: numbers with their units,
// rationals as stored and as a decimal, APEX values converted, enumerations named, the
// UNDEFINED values that the standard gives a meaning decoded.

#include <string>

#include "EntryRecord.h"

// The decoded value of Entry in a directory of Kind, as Shift-JIS text. Never throws: a
// value beyond the loaded bytes, of an unexpected type or with a zero denominator is
// shown as such, and the text is at most a few hundred bytes whatever the entry holds.
std::string DecodeEntryValue(DirectoryKind Kind, const EntryRecord& Entry);
