// Camera rig: reset, follow in z, and the finish view that ends without a final write.
#include "game/vehicle/CameraManager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_reference.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "game/core/GameManager.h"
#include "game/util/A.h"
#include "game/vehicle/EndGate.h"

namespace game {

namespace {
constexpr float kViewSeconds = 0.9f;
constexpr glm::vec3 kTilt{15.0f, 0.0f, 0.0f};
}  // namespace

void CameraManager::Awake() {
  A::SetCameraRigZProvider([rig = engine::Handle<CameraManager>(this)] {
    if (rig.alive()) return rig->transform().position().z;
    // The rig is gone (its scene was unloaded): fall back to the main camera's own z.
    engine::Camera* camera =
        engine::Engine::HasCurrent() ? engine::Camera::main(engine::Engine::Current()) : nullptr;
    return camera ? camera->transform().position().z : 0.0f;
  });
}

void CameraManager::Init() {
  engine::RequireReference(FollowCar, *this, "FollowCar");
  engine::Transform& rig = transform();
  rig.SetEulerAngles(kTilt);
  rig.SetPosition(startPos);
  offset = rig.position() - FollowCar->transform().position();
}

void CameraManager::Update() {
  if (!(GameManager::IsPlaying() || GameManager::IsFinishing())) return;
  if (!FollowCar.alive()) return;  // a rig made by Instance(); Init asserts on a template without it
  engine::Transform& rig = transform();
  rig.SetPosition(A::ChangeZ(FollowCar->transform().position().z + offset.z, rig.position()));
}

void CameraManager::FinishView() {
  StartSequence(View());
}

engine::Sequence CameraManager::View() {
  engine::Transform& rig = transform();
  const float d = kViewSeconds;
  const glm::quat r0 = rig.rotation();
  const glm::vec3 p0 = rig.position();
  float e = 0.0f;
  while (e < d) {
    const EndGate& gate = EndGate::Instance();
    engine::RequireReference(gate.CameraTarget, *this, "EndGate.CameraTarget");
    const engine::Transform& target = gate.CameraTarget->transform();
    rig.SetRotation(engine::math::Lerp(r0, target.rotation(), e / d));
    rig.SetPosition(p0 + (target.position() - p0) * std::min(e / d, 1.0f));
    e += time().deltaTime();
    co_await engine::NextFrame{};
  }
  // No final write: the rig rests just short of the viewpoint.
}

}  // namespace game
