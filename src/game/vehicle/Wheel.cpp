// Wheel: eases towards a pitch of about -rotSpeed while the state is Play.
#include "game/vehicle/Wheel.h"

#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "game/core/GameManager.h"

namespace game {

namespace {
constexpr float kWheelEase = 0.3f;
}

void Wheel::Update() {
  if (!GameManager::IsPlaying()) return;
  engine::Transform& wheel = transform();
  const glm::quat q = wheel.localRotation();
  // The raw quaternion components stand in for Euler angles, as numbers of degrees, so the
  // wheel settles near -rotSpeed degrees of pitch instead of spinning.
  const glm::quat target = engine::math::Euler({q.x - rotSpeed, q.y, q.z});
  wheel.SetLocalRotation(engine::math::Lerp(q, target, kWheelEase));
}

}  // namespace game
