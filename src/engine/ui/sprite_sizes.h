// The pixel sizes of the named sprites and their nine-slice borders, filled by the content, read by
// Image::SetNativeSize and the UI drawing.
#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Class-level registry: it survives scene loads. Main thread only.
class SpriteSizes {
 public:
  /// Adds or replaces a sprite's size in pixels.
  static void Register(std::string name, glm::vec2 size);
  static std::optional<glm::vec2> Find(std::string_view name);
  /// The width in pixels of the sprite's fixed edge for nine-slice drawing; 0 when it has none.
  static void RegisterBorder(std::string name, float pixels);
  static float Border(std::string_view name);
  static void ResetForTests();
};

}  // namespace engine
