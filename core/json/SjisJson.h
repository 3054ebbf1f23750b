#pragma once
// Shift-JIS text (the decoded values and names) straight into a JSON string: the bytes that
// converting it to UTF-8 (platform::SjisToUtf8) and escaping the result (AppendJsonEscaped)
// give, in one pass and without a string in between.

#include <cstddef>
#include <string_view>

namespace core {

// The most characters that one byte of Shift-JIS text becomes.
constexpr size_t kMaxSjisJsonBytes = 14;

// Writes Sjis as a JSON string's contents (without the quotes) to Out, which has room for
// kMaxSjisJsonBytes per byte of Sjis; returns the place after the last character written.
char* PutSjisAsJson(std::string_view Sjis, char* Out);

}  // namespace core
