// Follow-finger rotate controller: the modes, the drag bookkeeping and the pivot's turn.
#include "game/controllers/ControllerFollowFingerRotate.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_reference.h"
#include "engine/input/input.h"
#include "engine/math/math.h"
#include "game/util/A.h"

namespace game {

namespace {
// Turns horizontal finger travel into an absolute rotation of a pivot that carries this object.
// The mode fixes the object's placement and the turning axis, charDirect fixes the sign, and
// choosing either one clears the indicator and the pivot's rotation. A press anchors the drag at
// the present indicator, and while the button is held the indicator's new x sets the pivot's
// angle.
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
}  // namespace

void ControllerFollowFingerRotate::SelectMode(const char* name, glm::vec3 placement) {
  nameType = name;
  engine::Transform& self = transform();
  self.SetPosition(glm::vec3(0.0f));
  indicator = glm::vec3(0.0f);
  // The object is at the world origin here. With the pivot there too, undoing its turn does not
  // move the object, which then ends exactly at the placement.
  if (center) center->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  self.SetPosition(self.position() + placement);
}

void ControllerFollowFingerRotate::RotateZ() {
  rotateType = RotateDirection::RotateZ;
  SelectMode("RotateZ", radius * kUp);
}

void ControllerFollowFingerRotate::RotateX() {
  rotateType = RotateDirection::RotateX;
  SelectMode("RotateX", radius * kRight);
}

void ControllerFollowFingerRotate::RotateY() {
  rotateType = RotateDirection::RotateY;
  SelectMode("RotateY", radius * kForward);
}

void ControllerFollowFingerRotate::CCW() {
  charDirect = 1;
  ccw = "CCW";
  ResetTransform();
}

void ControllerFollowFingerRotate::CW() {
  charDirect = -1;
  ccw = "CW";
  ResetTransform();
}

void ControllerFollowFingerRotate::ResetTransform() {
  if (nameType == "RotateZ") RotateZ();
  if (nameType == "RotateX") RotateX();
  if (nameType == "RotateY") RotateY();
}

void ControllerFollowFingerRotate::Start() {
  RotateZ();
  CCW();
  engine::RequireReference(center, *this, "ControllerFollowFingerRotate.center");
  if (center) transform().SetParent(&center->transform(), true);
  moveRange = moveStepUnit * 0.5f;
  const float width = static_cast<float>(engine().screen().width);
  drag.deltaSpeed = glm::vec2(width, width);
}

void ControllerFollowFingerRotate::Update() {
  const engine::Input& in = input();
  if (in.GetMouseButtonDown()) GetDistanceMove();
  if (in.GetMouseButton()) Movement();
}

void ControllerFollowFingerRotate::GetDistanceMove() {
  drag.Anchor(input().mousePosition(), moveStepUnit, {indicator.x, indicator.z});
}

void ControllerFollowFingerRotate::Movement() {
  const glm::vec2 travelled = drag.Follow(input().mousePosition(), moveStepUnit);
  indicator.x = travelled.x;
  indicator.z = travelled.y;
  RotatingAround(indicator);
}

void ControllerFollowFingerRotate::RotatingAround(glm::vec3 _value) {
  if (!center) return;
  // The pivot turns in place, so its position, and with it the angle factor, stays the same while
  // the drag turns it.
  const glm::vec3 pivot = center->transform().position();
  float angle = std::atan2(pivot.y, pivot.x) * A::RadDeg;
  glm::vec3 axis;
  if (nameType == "RotateZ") {
    angle += 90.0f;
    axis = kForward;
  } else if (nameType == "RotateX") {
    angle -= 90.0f;
    axis = kUp;
  } else if (nameType == "RotateY") {
    angle -= 90.0f;
    axis = kRight;
  } else {
    return;
  }
  // In RotateZ with the pivot at the origin the factor is 0 + 90, so an indicator x of 2 at
  // speedRotate 0.5 gives 2 * 90 * 0.5 = 90 degrees, or -90 after CW.
  const float degrees = _value.x * angle * speedRotate * static_cast<float>(charDirect);
  center->transform().SetLocalRotation(engine::math::AngleAxis(degrees, axis));
}

}  // namespace game
