// Bobs its object up and down: from where it started to 1 unit above and back, once a second.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace game {

class Arrow : public engine::Component {
 public:
  void Start() override;
  void Update() override;

 private:
  glm::vec3 startPos{0.0f};
  glm::vec3 targetPos{0.0f};
  float speed = 2.0f;
};

}  // namespace game
