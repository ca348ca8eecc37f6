// Rotation: x, then y, then z, each about the axis as the turns before it left it.
#include "game/presentation/Rotation.h"

#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/time/time.h"

namespace game {

void Rotation::LateUpdate() {
  const float degrees = static_cast<float>(speed) * time().deltaTime();
  const float sign = reverse ? -1.0f : 1.0f;
  engine::Transform& t = transform();
  // Turning about an axis through the object's own position leaves the position where it is.
  auto turn = [&](glm::vec3 axis) {
    t.SetRotation(engine::math::AngleAxis(degrees, axis * sign) * t.rotation());
  };
  if (x) turn(t.right());
  if (y) turn(t.up());
  if (z) turn(t.forward());
}

}  // namespace game
