// An obstacle on the road: every new collision with the car costs it speed and shakes the camera.
#pragma once

#include "engine/core/component.h"

namespace game {

class Obstacle : public engine::Component {
 public:
  /// The main camera's shake on a hit (when the player allows shakes).
  static constexpr float kShakeSeconds = 0.3f;
  static constexpr float kShakeAmount = 0.25f;

  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
