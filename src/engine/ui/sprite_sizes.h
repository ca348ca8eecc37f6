// The pixel sizes of the named sprites, filled by the content, read by Image::SetNativeSize.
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
  static void ResetForTests();
};

}  // namespace engine
