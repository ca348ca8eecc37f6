// Smooth joystick controller: one step of the chosen mode per physics tick.
#include "game/controllers/ControllerJoystickSmooth.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/math/math.h"
#include "engine/time/time.h"
#include "engine/ui/joystick.h"
#include "game/core/GameManager.h"

namespace game {

namespace {
// Moves the object by one step per physics tick while the game state is Play. FixedUpdate makes
// sure there is a stick, reads both of its axes once and hands them to the one movement method
// that controllerDirection selects. The slides and Line step towards a target point at a limited
// speed, while free steering adds a share of the stick's vector to the position. Only the slides
// clamp their target to range.
constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
}  // namespace

void ControllerJoystickSmooth::FindJoystick() {
  joystick = scene().FindObjectOfType<engine::Joystick>();
}

void ControllerJoystickSmooth::FixedUpdate() {
  if (!GameManager::Instance().CheckState(GameState::Play)) return;
  // Without a stick from the scene it takes the first one there is, instead of failing.
  if (!joystick) FindJoystick();
  // With no stick in the scene the tick does nothing, and the search is repeated on the next one.
  if (!joystick) return;
  const float h = joystick->Horizontal();
  const float v = joystick->Vertical();
  switch (controllerDirection) {
    case ControllerDirection::Horizontal:
      MoveHorinzontal(h);
      break;
    case ControllerDirection::Vertical:
      MoveVertical(v);
      break;
    case ControllerDirection::Both:
      MoveJoystick(h, v);
      break;
    case ControllerDirection::Line:
      MoveDefaultDirection(h, v);
      break;
  }
}

void ControllerJoystickSmooth::MoveHorinzontal(float h) {
  const glm::vec3 p = transform().position();
  // The stick sets how far ahead the target lies and moveSpeed caps the step. At speed 10 and a
  // 0.02 s tick the cap is 0.2, so h = 0.1 moves 0.1 and h = 1 moves 0.2. From x = 4.9 with range
  // 5 the target stops at 5.
  const glm::vec3 target{std::clamp(p.x + h, -range, range), p.y, p.z};
  transform().SetPosition(engine::math::MoveTowards(p, target, moveSpeed * time().deltaTime()));
}

void ControllerJoystickSmooth::MoveVertical(float v) {
  const glm::vec3 p = transform().position();
  const glm::vec3 target{p.x, p.y, std::clamp(p.z + v, -range, range)};
  transform().SetPosition(engine::math::MoveTowards(p, target, moveSpeed * time().deltaTime()));
}

void ControllerJoystickSmooth::MoveJoystick(float h, float v) {
  const glm::vec3 d{h, 0.0f, v};
  // A dead zone for small pushes, which also keeps a zero vector away from LookRotation.
  if (glm::length(d) <= 0.1f) return;
  const float dt = time().deltaTime();
  engine::Transform& t = transform();
  t.SetRotation(engine::math::Slerp(t.rotation(), engine::math::LookRotation(d, kWorldUp), rotateSpeed * dt));
  const glm::vec3 p = t.position();
  // Reduces to p + d * clamp(moveSpeed * dt, 0, 1): a full push along x at speed 10 and 0.02 s
  // moves 0.2 units. The clamp limits one step to the stick's own vector, however long the tick.
  t.SetPosition(p + (glm::vec3(p.x + d.x, p.y, p.z + d.z) - p) * std::clamp(moveSpeed * dt, 0.0f, 1.0f));
}

void ControllerJoystickSmooth::MoveDefaultDirection(float h, float v) {
  const glm::vec3 p = transform().position();
  const bool level = -0.5f < h && h < 0.5f;
  const bool upright = -0.5f < v && v < 0.5f;
  // Stays at the world origin unless one axis is past 0.5 and the other is inside it: (h, v) =
  // (0.2, 0.8) aims at z = range, while (0.7, 0.7) keeps the origin.
  glm::vec3 target(0.0f);
  if (v > 0.5f && level)
    target = {p.x, p.y, range};
  else if (v < -0.5f && level)
    target = {p.x, p.y, -range};
  else if (h > 0.5f && upright)
    target = {range, p.y, p.z};
  else if (h < -0.5f && upright)
    target = {-range, p.y, p.z};
  // A centred stick also leaves the target at the origin, so without this return the object would
  // travel there when the stick is let go.
  if (h == 0.0f || v == 0.0f) return;
  engine::Transform& t = transform();
  t.SetRotation(engine::math::LookRotation(target - p, kWorldUp));
  t.SetPosition(engine::math::MoveTowards(p, target, moveSpeed * time().deltaTime()));
}

}  // namespace game
