// One coin of a spread: drifts to a scatter point, flies home into the target icon while turning
// upright and shrinking, makes the icon pulse, and is destroyed 2.5 s after it started.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Animator;
}

namespace game {

class SpreadCollectable;

class UICoin : public engine::Component {
 public:
  static constexpr float kLifetime = 2.5f;

  /// One scatter step toward the scatter point.
  void Spread();
  bool spreading() const { return isSpread; }
  float delay() const { return randomDelay; }

  void Start() override;
  void LateUpdate() override;

 private:
  engine::Sequence WaitForSend();
  void FlyHome();

  engine::Handle<SpreadCollectable> spreadCollectable;
  bool isSpread = true;
  glm::vec3 euler{0.0f};
  glm::vec3 spreadPositon{0.0f};
  float randomDelay = 0.0f;
  engine::Handle<engine::Animator> animator;
};

}  // namespace game
