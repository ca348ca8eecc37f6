// An obstacle on the road: every new collision with the car costs it speed (ArmorObstacle times
// the kind's share) and shakes the camera. One that bursts goes at the first hit, knocking down
// the zombies around it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/prefab.h"

namespace game {

class Obstacle : public engine::Component {
 public:
  /// The main camera's shake on a hit (when the player allows shakes).
  static constexpr float kShakeSeconds = 0.3f;
  static constexpr float kShakeAmount = 0.25f;

  /// Times GameManager::ArmorObstacle: the speed the car loses at each hit.
  float speedCost = 1.0f;
  /// Above 0: it bursts at the first hit and knocks down every zombie within this radius.
  float burstRadius = 0.0f;
  /// The effect shown where it bursts.
  engine::Prefab burst;

  bool hasBurst() const { return burst_; }

  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Burst();
  bool burst_ = false;
};

}  // namespace game
