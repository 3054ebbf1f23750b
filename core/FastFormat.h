#pragma once
// The hexadecimal texts that the listing writes for every byte and every line, written a
// machine word or a vector register at a time where the processor allows it. Each has a
// plain twin, byte by byte, that writes the same text on any processor: the fast form
// falls back on it where it cannot run (a big-endian processor, one without SSE2), and the
// tests hold the two against each other.

#include <cstddef>
#include <cstdint>

#include "AnalysisState.h"

namespace core {

// Writes the two uppercase digits of each of the Count bytes at In to Out, high digit
// first: 2 x Count characters.
void FormatHexBytes(const uint8_t* In, size_t Count, char* Out);
void FormatHexBytesPlain(const uint8_t* In, size_t Count, char* Out);

// Writes Offset as uppercase hexadecimal digits, at least five of them, then "H  : ", and
// returns how many characters that is (10 to 13). Out must have room for kMaxOffsetPrefix.
constexpr size_t kMaxOffsetPrefix = 13;
size_t FormatOffsetPrefix(uint32_t Offset, char* Out);
size_t FormatOffsetPrefixPlain(uint32_t Offset, char* Out);

// Writes the listing text of a whole directory entry, 24 hexadecimal characters at Entry
// as the file holds them: for Tag (character pairs 0-1), Type (2-3), Count (4-7) and Value
// (8-11), "0x", the field's pairs from the last to the first, and a space. That is
// kEntryTextLength characters, "0xTTTT 0xYYYY 0xCCCCCCCC 0xVVVVVVVV ". With a Row, the four
// fields without their spaces are stored in it as well.
constexpr size_t kEntryTextLength = 36;
void FormatEntry(const char* Entry, char* Out, EntryRow* Row);
void FormatEntryPlain(const char* Entry, char* Out, EntryRow* Row);

}  // namespace core
