// Geometry and layout helpers: rotated directions, disc layout, hit side.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/math/math.h"
#include "game/kit/AKit.h"

namespace game::A {

glm::vec3 DirToRotatedDir(glm::vec3 dir, glm::vec3 towards, float angle) {
  const glm::quat look = engine::math::LookRotation(dir, glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::quat turn = engine::math::AngleAxis(angle, towards);
  // The right-hand factor acts first, so `towards` is an axis in the frame before the look
  // rotation, not a world axis.
  return (look * turn) * glm::vec3(0.0f, 0.0f, 1.0f);
}

std::vector<glm::vec3> DistributePos(glm::vec3 center, int count, float radius) {
  if (count < 1) return {};
  // A single point would make the division by count - 1 below a division by zero.
  if (count == 1) return {center};
  // 2 pi times 1.617, in single precision.
  constexpr float kTurn = 10.159911f;
  std::vector<glm::vec3> points;
  points.reserve(count);
  for (int i = 0; i < count; ++i) {
    const float s = static_cast<float>(i) / static_cast<float>(count - 1);
    // The square root keeps the points evenly dense by area: with count 5, point 1 has s = 0.25
    // and lies at half the radius, which encloses a quarter of the disc.
    const float r = std::pow(s, 0.5f) * radius;
    const float theta = static_cast<float>(i) * kTurn;
    points.emplace_back(center.x + std::cos(theta) * r, center.y + 0.0f, center.z + std::sin(theta) * r);
  }
  return points;
}

void HitDir(const engine::GameObject& t, const engine::GameObject& other) {
  const engine::Transform& self = t.transform();
  // Only the signs of the two dot products are used, so d needs no normalising.
  const glm::vec3 d = other.transform().position() - self.position();
  engine::Log().info(glm::dot(self.right(), d) < 0.0f ? "Is moving right" : "Is moving left");
  engine::Log().info(glm::dot(self.forward(), d) > 0.0f ? "Is moving forward" : "Is moving back");
}

}  // namespace game::A
