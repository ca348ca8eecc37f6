// Swings its object around a pivot by horizontal dragging: the object is placed at a fixed distance
// from the world origin, becomes the pivot's child, and the pivot turns with the finger's travel.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/controllers/FingerDrag.h"

namespace engine {
class GameObject;
}

namespace game {

/// The modes; the controller selects one by its name ("RotateZ", "RotateY", "RotateX"). The names do
/// not name the axis: RotateZ places the object above the origin and turns about world forward,
/// RotateX places it to the right and turns about world up, RotateY places it ahead and turns about
/// world right.
enum class RotateDirection : int32_t { RotateZ = 0, RotateY = 1, RotateX = 2 };

/// The pivot's rotation is absolute: the indicator's x (horizontal finger travel, moveStepUnit.x
/// units per screen width, carried over from drag to drag) times the angle factor times
/// speedRotate, in degrees. The angle factor is the pivot's angle in the world's x-y plane plus 90
/// (RotateZ) or minus 90 (the others); 90 or -90 for a pivot at the origin.
class ControllerFollowFingerRotate : public engine::Component {
 public:
  /// The pivot; the object becomes its child at start.
  engine::Handle<engine::GameObject> center;
  float speedRotate = 0.5f;
  /// Distance from the world origin at which a mode places the object.
  float radius = 5.0f;
  /// Units of indicator travel per screen width of finger travel (x horizontal, y vertical).
  glm::vec2 moveStepUnit{10.0f, 10.0f};
  /// Set to moveStepUnit * 0.5 at start; nothing reads it.
  glm::vec2 moveRange{0.0f};

  /// Select a mode: the object back at the mode's placement, the pivot unturned, the drag at 0.
  void RotateZ();
  void RotateX();
  void RotateY();
  /// Counter-clockwise (the default) or clockwise, then the mode is applied again.
  void CCW();
  void CW();

  const std::string& mode() const { return nameType; }
  /// "CCW" or "CW".
  const std::string& direction() const { return ccw; }
  /// The virtual indicator: x from horizontal travel, z from vertical travel.
  glm::vec3 indicatorPosition() const { return indicator; }

  void Start() override;
  void Update() override;

 private:
  void SelectMode(const char* name, glm::vec3 placement);
  void ResetTransform();
  void GetDistanceMove();
  void Movement();
  void RotatingAround(glm::vec3 _value);

  int32_t charDirect = 1;
  RotateDirection rotateType = RotateDirection::RotateZ;
  std::string nameType = "RotateZ";
  std::string ccw;
  FingerDrag drag;
  glm::vec3 indicator{0.0f};
};

}  // namespace game
