// What a renderer is drawn with: a name and a colour (red, green, blue, alpha in 0..1).
#pragma once

#include <glm/glm.hpp>

#include <string>

namespace engine {

struct Material {
  std::string name = "Default-Material";
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
