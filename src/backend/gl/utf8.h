// Reading UTF-8 one code point at a time; malformed input reads as U+FFFD, never past the end.
#pragma once

#include <cstdint>
#include <string_view>

namespace backend {

inline constexpr uint32_t kReplacementCharacter = 0xFFFD;

/// The code point starting at `at`; advances `at` past it (by at least one byte).
inline uint32_t DecodeUtf8(std::string_view text, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(at++);
  if (lead < 0x80) return lead;
  int extra = 0;
  uint32_t code = 0, minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, code = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, code = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, code = lead & 0x07, minimum = 0x10000;
  } else {
    return kReplacementCharacter;  // a continuation byte or an invalid lead
  }
  for (int i = 0; i < extra; ++i) {
    if (at >= text.size() || (byte(at) & 0xC0) != 0x80) return kReplacementCharacter;
    code = (code << 6) | (byte(at++) & 0x3F);
  }
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return kReplacementCharacter;
  return code;
}

}  // namespace backend
