// Zombie poses: a few angles per limb from the animator's state and the clock.
#include "content/ZombiePose.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/time.h"
#include "game/zombies/Zombie.h"

namespace content {

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kSwayHz = 0.6f;  // the wait's sway

struct Pose {
  float head = 0.0f;               // pitch, positive nods forward
  float armL = 0.0f, armR = 0.0f;  // pitch, negative raises the arm forward
  float legL = 0.0f, legR = 0.0f;
};

Pose PoseFor(const std::string& state, float t, bool dead, const game::Gait& gait) {
  Pose pose;
  if (dead) {
    pose.armL = -25.0f;
    pose.armR = -15.0f;
    pose.head = 25.0f;
    return pose;
  }
  if (state == "Run") {
    const float stride = std::sin(t * kTau * gait.strideHz);
    pose.legL = gait.stride * stride;
    pose.legR = -gait.stride * stride;
    pose.armL = -gait.armReach + gait.armSwing * stride;
    pose.armR = -gait.armReach - gait.armSwing * stride;
    pose.head = gait.head + 4.0f * std::sin(t * kTau * 2.0f * gait.strideHz);
  } else if (state == "Bite") {
    const float chew = std::sin(t * kTau * 3.0f);
    pose.armL = pose.armR = -115.0f + 15.0f * chew;
    pose.head = 25.0f + 15.0f * chew;
  } else {
    const float sway = std::sin(t * kTau * kSwayHz);
    pose.armL = -70.0f + 6.0f * sway;
    pose.armR = -65.0f - 6.0f * sway;
    pose.head = 8.0f + 6.0f * sway;
  }
  return pose;
}

engine::PosedMesh::Angles AnglesOf(const Pose& pose) {
  engine::PosedMesh::Angles angles{};
  angles[ZombiePose::kHead] = pose.head;
  angles[ZombiePose::kArmL] = pose.armL;
  angles[ZombiePose::kArmR] = pose.armR;
  angles[ZombiePose::kLegL] = pose.legL;
  angles[ZombiePose::kLegR] = pose.legR;
  return angles;
}

}  // namespace

std::vector<engine::PosedMesh::Angles> ZombiePose::FarPoses() {
  // The wait's sway at five points from one end of its swing to the other. A zombie runs only
  // within a few units of the car, so never this far from the camera.
  std::vector<engine::PosedMesh::Angles> poses;
  for (float sway : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f})
    poses.push_back(AnglesOf(PoseFor("Idle", std::asin(sway) / (kTau * kSwayHz), false, game::Gait{})));
  return poses;
}

void ZombiePose::LateUpdate() {
  if (!animator) return;
  // A figure without a zombie is never hit and never falls.
  const int hits = zombie ? zombie->hitCount() : 0;
  const bool dead = zombie && zombie->isDead;
  if (hits > seenHits_) {
    seenHits_ = hits;
    flinch_ = kFlinchSeconds;
  }
  flinch_ = std::max(0.0f, flinch_ - time().deltaTime());
  if (!mesh || !mesh->isVisible()) return;
  // A body at rest keeps its pose; far zombies are posed on every fourth frame, in turn.
  if (dead && posedDead_ && flinch_ <= 0.0f) return;
  const glm::vec3 at = transform().position();
  if (offset_ < 0.0f) offset_ = std::fmod(std::abs(at.x * 0.37f + at.z * 0.13f), 6.29f);
  if (const engine::Camera* camera = engine::Camera::main(scene())) {
    const bool far = glm::distance(camera->transform().position(), at) > kNearCamera;
    const auto turn = time().frameCount() + static_cast<uint64_t>(offset_ * 10.0f);
    if (far && turn % 4 != 0) return;
  }

  Pose pose = PoseFor(animator->currentStateName(), static_cast<float>(time().time()) + offset_, dead, gait);
  posedDead_ = dead;
  if (flinch_ > 0.0f) {
    // Thrown back by the bullet, then recovering.
    const float k = flinch_ / kFlinchSeconds;
    pose.head -= 40.0f * k;
    pose.armL += 50.0f * k;
    pose.armR += 60.0f * k;
  }
  mesh->jointAngles = AnglesOf(pose);
}

}  // namespace content
