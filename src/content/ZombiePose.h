// The zombie's limbs in the pose of its animator state: arms reaching while it waits, a loping run,
// a biting lunge, a flinch at each bullet hit, and limp limbs once it is down.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/posed_mesh.h"
#include "game/levels/Kinds.h"

namespace engine {
class Animator;
class SkinnedMeshRenderer;
}  // namespace engine

namespace game {
class Zombie;
}

namespace content {

class ZombiePose : public engine::Component {
 public:
  /// The joints of the zombie's body (its posed mesh), each turning about its x axis.
  enum Joint { kHead, kArmL, kArmR, kLegL, kLegR, kJointCount };

  engine::Handle<game::Zombie> zombie;
  engine::Handle<engine::Animator> animator;
  /// The body, posed only while it is in view.
  engine::Handle<engine::SkinnedMeshRenderer> mesh;
  /// How its kind runs.
  game::Gait gait;
  /// Seconds a flinch lasts.
  static constexpr float kFlinchSeconds = 0.3f;
  /// Beyond this distance from the main camera a zombie is posed every fourth frame only.
  static constexpr float kNearCamera = 25.0f;

  /// Poses a far zombie may be drawn in: a few moments of the wait's sway.
  static std::vector<engine::PosedMesh::Angles> FarPoses();

  void LateUpdate() override;

 private:
  int seenHits_ = 0;
  float flinch_ = 0.0f;
  // Seconds added to the clock so that a crowd does not move in step; taken from where the
  // zombie stands when it is first posed, so that runs repeat.
  float offset_ = -1.0f;
  bool posedDead_ = false;
};

}  // namespace content
