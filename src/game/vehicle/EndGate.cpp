// Finish gate: confetti hidden at start, shown with the door swing that ends on its targets.
#include "game/vehicle/EndGate.h"

#include "engine/core/engine.h"
#include "engine/core/scene_reference.h"
#include "engine/math/math.h"
#include "game/presentation/GameSounds.h"

namespace game {

namespace math = engine::math;

namespace {
constexpr float kCloseSeconds = 0.3f;

/// The rotation with `q`'s own pitch and roll and the given yaw.
glm::quat WithYaw(glm::quat q, float yaw) {
  const glm::vec3 angles = math::EulerAngles(q);
  return math::Euler({angles.x, yaw, angles.z});
}
}  // namespace

void EndGate::Start() {
  // A gate made by Instance() in a scene without one has nothing to hide.
  if (confetti.alive()) confetti->SetActive(false);
}

void EndGate::DoorClose() {
  engine::RequireReference(door1, *this, "door1");
  engine::RequireReference(door2, *this, "door2");
  engine::RequireReference(confetti, *this, "confetti");
  confetti->SetActive(true);
  PlaySound(Sound::Doors);
  StartSequence(ClosingDoor());
}

engine::Sequence EndGate::ClosingDoor() {
  engine::Transform& a = door1->transform();
  engine::Transform& b = door2->transform();
  const float d = kCloseSeconds;
  const glm::quat q1 = a.localRotation();
  const glm::quat q2 = b.localRotation();
  const glm::quat target1 = WithYaw(q1, kDoor1ClosedYaw);
  const glm::quat target2 = WithYaw(q2, kDoor2ClosedYaw);
  float e = 0.0f;
  while (e < d) {
    a.SetLocalRotation(math::Lerp(q1, target1, e / d));
    b.SetLocalRotation(math::Lerp(q2, target2, e / d));
    e += time().deltaTime();
    co_await engine::NextFrame{};
  }
  a.SetLocalRotation(target1);
  b.SetLocalRotation(target2);
}

}  // namespace game
