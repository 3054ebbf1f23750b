#pragma once
// Where a UTF-8 character ends: one test shared by the readers of text that may be UTF-8.

#include <cstddef>
#include <string_view>

namespace platform {

// The length of the valid UTF-8 sequence at Bytes[At] (1 for ASCII), or 0 when none starts
// there: no overlong forms, no surrogates, nothing past U+10FFFF.
inline size_t Utf8SequenceLength(std::string_view Bytes, size_t At) {
  const auto byte = [&](size_t i) -> unsigned {
    return At + i < Bytes.size() ? static_cast<unsigned char>(Bytes[At + i]) : 0x100;
  };
  const unsigned lead = byte(0);
  const auto tail = [&](size_t i) { return byte(i) >= 0x80 && byte(i) <= 0xBF; };
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return tail(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    // No overlong forms (E0 80-9F) and no surrogates (ED A0-BF).
    const unsigned second = byte(1);
    const bool ok = lead == 0xE0   ? second >= 0xA0 && second <= 0xBF
                    : lead == 0xED ? second >= 0x80 && second <= 0x9F
                                   : tail(1);
    return ok && tail(2) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    // No overlong forms (F0 80-8F) and nothing past U+10FFFF (F4 90-BF).
    const unsigned second = byte(1);
    const bool ok = lead == 0xF0   ? second >= 0x90 && second <= 0xBF
                    : lead == 0xF4 ? second >= 0x80 && second <= 0x8F
                                   : tail(1);
    return ok && tail(2) && tail(3) ? 4 : 0;
  }
  return 0;
}

}  // namespace platform
