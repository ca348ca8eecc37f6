// Moves its object from an on-screen stick while the game is in Play: sliding along x or z,
// free steering in the horizontal plane, or heading for fixed lines in four directions.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/controllers/ControllerDirection.h"

namespace engine {
class Joystick;
}

namespace game {

/// Horizontal and Vertical slide within |x| or |z| <= range at moveSpeed units per second. Both
/// steers freely: the object turns towards the stick's direction and eases along it. Line heads
/// for the line x or z = +-range in the pushed main direction, or for the world origin when the
/// push is diagonal; a push with one axis exactly 0 does not move it.
class ControllerJoystickSmooth : public engine::Component {
 public:
  ControllerDirection controllerDirection = ControllerDirection::Horizontal;
  engine::Handle<engine::Joystick> joystick;
  /// Units per second for the slides and Line; the easing rate of free steering.
  float moveSpeed = 10.0f;
  /// Turning rate of free steering.
  float rotateSpeed = 10.0f;
  /// Bound of the slides and distance of Line's target lines.
  float range = 5.0f;

  void FixedUpdate() override;

 private:
  /// Takes the first stick in the scene when the scene gave none.
  void FindJoystick();
  void MoveHorinzontal(float h);
  void MoveVertical(float v);
  void MoveJoystick(float h, float v);
  void MoveDefaultDirection(float h, float v);
};

}  // namespace game
