// Letterbox placement and the window-to-screen mapping.
#include "backend/gl/letterbox.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace backend {

// Places a fixed-aspect canvas in a window, maps window points onto it and reads a window size
// from text. FitAspect compares the two aspects by cross-multiplying, which avoids fractions, and
// its box is what WindowToScreen expects. Sizes that are not positive give an empty box, which
// WindowToScreen in turn answers with the origin.
Letterbox FitAspect(int outerWidth, int outerHeight, int aspectWidth, int aspectHeight) {
  if (outerWidth <= 0 || outerHeight <= 0 || aspectWidth <= 0 || aspectHeight <= 0) return {};
  // Compare in 64 bits: outer sizes times aspect terms may pass 2^31 for odd aspects.
  const int64_t wide = static_cast<int64_t>(outerWidth) * aspectHeight;
  const int64_t tall = static_cast<int64_t>(outerHeight) * aspectWidth;
  Letterbox box;
  if (wide > tall) {  // bars left and right
    box.height = outerHeight;
    // For 1000x500 at 4:3, wide is 3000 and tall 2000, so the width is 666 and x becomes 167. The
    // max keeps a very thin box from vanishing.
    box.width = std::max(1, static_cast<int>(tall / aspectHeight));
  } else {  // bars above and below
    box.width = outerWidth;
    box.height = std::max(1, static_cast<int>(wide / aspectWidth));
  }
  box.x = (outerWidth - box.width) / 2;
  box.y = (outerHeight - box.height) / 2;
  return box;
}

glm::vec2 WindowToScreen(glm::vec2 windowPoint, const Letterbox& box, glm::ivec2 screen) {
  if (box.width <= 0 || box.height <= 0) return glm::vec2(0.0f);
  const glm::vec2 size(screen);
  const float u = (windowPoint.x - static_cast<float>(box.x)) / static_cast<float>(box.width);
  // Flips y, since windows count from the top and the screen from the bottom.
  const float v = 1.0f - (windowPoint.y - static_cast<float>(box.y)) / static_cast<float>(box.height);
  // Points on the bars land on the nearest edge. The upper bound is `size` itself, one past the
  // last pixel index.
  return glm::clamp(glm::vec2(u, v) * size, glm::vec2(0.0f), size);
}

std::optional<glm::ivec2> ParseWindowSize(std::string_view text) {
  const size_t cross = text.find_first_of("xX");
  if (cross == std::string_view::npos) return std::nullopt;
  auto number = [](std::string_view part) -> std::optional<int> {
    int value = 0;
    const char* end = part.data() + part.size();
    auto [ptr, ec] = std::from_chars(part.data(), end, value);
    // Requiring ptr to reach the end rejects trailing text, so "640x480x2" fails on its height
    // part "480x2". Numbers too large for an int are caught by ec.
    if (part.empty() || ec != std::errc() || ptr != end || value < 1 || value > 16384) return std::nullopt;
    return value;
  };
  const auto width = number(text.substr(0, cross));
  const auto height = number(text.substr(cross + 1));
  if (!width || !height) return std::nullopt;
  return glm::ivec2(*width, *height);
}

}  // namespace backend
