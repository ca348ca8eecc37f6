// The light and air of the scene that the backend draws with: one directional light, ambient
// light and distance fog. The defaults are a clear day.
#pragma once

#include <glm/glm.hpp>

namespace engine {

struct Environment {
  /// Points from the ground toward the light; need not be normalised.
  glm::vec3 towardLight{0.35f, 0.85f, -0.4f};
  glm::vec3 lightColor{0.65f};
  glm::vec3 ambient{0.45f};
  /// The colour far things fade into; with fogFromBackground, each camera's background colour.
  glm::vec3 fogColor{0.53f, 0.76f, 0.92f};
  bool fogFromBackground = true;
  /// Fog starts at fogStart units from the eye and hides everything beyond fogEnd.
  float fogStart = 45.0f;
  float fogEnd = 170.0f;
};

}  // namespace engine
