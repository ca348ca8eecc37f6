// The look of the place a level is in, on the level's root: while the level is in the scene, the
// main camera's sky and the scene's light and fog are the theme's.
#pragma once

#include <glm/glm.hpp>

#include <string>

#include "engine/core/component.h"
#include "engine/render/environment.h"

namespace game {

class LevelLook : public engine::Component {
 public:
  std::string theme;
  /// The place's name, as the cards show it.
  std::string place;
  glm::vec4 sky{0.53f, 0.76f, 0.92f, 1.0f};
  engine::Environment environment;

  void OnEnable() override;
  void Start() override;
  /// Leaves the scene as it found it: the engine's default light and fog.
  void OnDestroy() override;

 private:
  void Apply();
};

}  // namespace game
