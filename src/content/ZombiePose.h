// The zombie's limbs in the pose of its animator state: arms reaching while it waits, a loping run,
// a biting lunge, a flinch at each bullet hit, and limp limbs once it is down.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/levels/Kinds.h"

namespace engine {
class Animator;
class Renderer;
}  // namespace engine

namespace game {
class Zombie;
}

namespace content {

class ZombiePose : public engine::Component {
 public:
  engine::Handle<game::Zombie> zombie;
  engine::Handle<engine::Animator> animator;
  /// Posed only while this renderer is in view.
  engine::Handle<engine::Renderer> mesh;
  // Pivots at the neck, the shoulders and the hips; at rest the limbs hang straight down.
  engine::Handle<engine::GameObject> head, armL, armR, legL, legR;
  /// How its kind runs.
  game::Gait gait;
  /// Seconds a flinch lasts.
  static constexpr float kFlinchSeconds = 0.3f;
  /// Beyond this distance from the main camera a zombie is posed every fourth frame only.
  static constexpr float kNearCamera = 25.0f;

  void LateUpdate() override;

 private:
  int seenHits_ = 0;
  float flinch_ = 0.0f;
  // Seconds added to the clock so that a crowd does not move in step; taken from where the
  // zombie stands when it is first posed, so that runs repeat.
  float offset_ = -1.0f;
  bool posedDead_ = false;
  // The pitch each pivot shows (head, arms, legs); the template builds them at rest.
  float shown_[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace content
