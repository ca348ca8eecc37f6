// Colour helpers: the HTML colour-string forms and hue/saturation/value edits.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "engine/math/math.h"
#include "game/kit/AKit.h"

namespace game::A {
namespace {

// Names are stored in lower case because HexToColor lowers its input before comparing. The rgb
// value is packed as 0xRRGGBB and carries no alpha.
struct NamedColor {
  std::string_view name;
  uint32_t rgb;
};

constexpr NamedColor kNamedColors[] = {
    {"red", 0xFF0000},       {"cyan", 0x00FFFF},   {"blue", 0x0000FF},    {"darkblue", 0x0000A0},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00},  {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF},   {"white", 0xFFFFFF},  {"silver", 0xC0C0C0},  {"grey", 0x808080},
    {"gray", 0x808080},      {"black", 0x000000},  {"orange", 0xFFA500},  {"brown", 0xA52A2A},
    {"maroon", 0x800000},    {"green", 0x008000},  {"olive", 0x808000},   {"navy", 0x000080},
    {"teal", 0x008080},      {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
};

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

/// "RGB", "RGBA", "RRGGBB" or "RRGGBBAA"; short forms repeat each digit.
std::optional<glm::vec4> ParseHexDigits(std::string_view digits) {
  const size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  const size_t width = n <= 4 ? 1 : 2;
  // Alpha starts at 1, so the forms without an alpha digit come out opaque.
  glm::vec4 color(1.0f);
  for (size_t channel = 0; channel < n / width; ++channel) {
    int value = 0;
    for (size_t k = 0; k < width; ++k) {
      std::optional<int> digit = HexDigit(digits[channel * width + k]);
      if (!digit) return std::nullopt;
      value = value * 16 + *digit;
    }
    // 17 is 0x11, so the product repeats the digit: "8" gives 8 * 17 = 136, the same as "88".
    if (width == 1) value *= 17;
    color[static_cast<int>(channel)] = static_cast<float>(value) / 255.0f;
  }
  return color;
}

glm::vec4 FromRgb(uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

// Hue comes out as a fraction of a full turn, not in degrees, and value is the largest channel, so
// it may exceed 1. Grey keeps hue 0 and black keeps saturation 0, which avoids dividing by zero.
glm::vec3 RgbToHsv(glm::vec3 c) {
  const float high = std::max({c.x, c.y, c.z});
  const float low = std::min({c.x, c.y, c.z});
  const float delta = high - low;
  float hue = 0.0f;
  if (delta > 0.0f) {
    if (high == c.x) {
      hue = (c.y - c.z) / delta;
      // Red with more blue than green falls below zero and wraps: (1, 0, 0.5) gives -0.5, then
      // 5.5, and 5.5 / 6 is about 0.917.
      if (hue < 0.0f) hue += 6.0f;
    } else if (high == c.y) {
      hue = (c.z - c.x) / delta + 2.0f;
    } else {
      hue = (c.x - c.y) / delta + 4.0f;
    }
    hue /= 6.0f;
  }
  const float saturation = high > 0.0f ? delta / high : 0.0f;
  return {hue, saturation, high};
}

}  // namespace

glm::vec4 HexToColor(std::string_view st) {
  // A leading '#' commits to the digit form: "#red" is white without a name lookup, and "FF0000"
  // without '#' is only looked up as a name.
  if (!st.empty() && st.front() == '#') return ParseHexDigits(st.substr(1)).value_or(glm::vec4(1.0f));
  std::string lower(st);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const NamedColor& named : kNamedColors)
    if (named.name == lower) return FromRgb(named.rgb);
  return glm::vec4(1.0f);
}

glm::vec4 ChangeHSV(glm::vec4 col, float val, int which) {
  glm::vec3 hsv = RgbToHsv(glm::vec3(col));
  // val is stored unclamped and in RgbToHsv's units, so half a turn of hue is 0.5, not 180.
  hsv[which == 0 ? 0 : which == 1 ? 1 : 2] = val;
  return glm::vec4(engine::math::HsvToRgb(hsv), 1.0f);
}

}  // namespace game::A
