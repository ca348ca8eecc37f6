// Fitting the game's fixed-aspect canvas into a window, and mapping window points onto it.
#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string_view>

namespace backend {

/// A rectangle in window coordinates: x from the left, y from the top.
struct Letterbox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  /// The same rectangle's y measured from the bottom of a window `outerHeight` tall (for glViewport).
  int yFromBottom(int outerHeight) const { return outerHeight - y - height; }
  bool operator==(const Letterbox&) const = default;
};

/// The largest rectangle of aspect `aspectWidth : aspectHeight` centred in `outer` (bars on two sides).
/// Empty when the window or the aspect has no size.
Letterbox FitAspect(int outerWidth, int outerHeight, int aspectWidth, int aspectHeight);

/// A window point (pixels or points from the top-left, as the letterbox) in game screen pixels
/// from the bottom-left of the canvas, scaled to a screen of `screen` pixels and clamped onto it.
glm::vec2 WindowToScreen(glm::vec2 windowPoint, const Letterbox& box, glm::ivec2 screen);

/// Parses "WIDTHxHEIGHT" (as given to --size); nothing unless both are whole numbers in 1..16384.
std::optional<glm::ivec2> ParseWindowSize(std::string_view text);

}  // namespace backend
