// Moves its object by dragging: an indicator follows the finger's travel in the holder's
// horizontal plane, within a rectangle or a circle, and the object eases after it.
#pragma once

#include <glm/glm.hpp>

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/controllers/ControllerDirection.h"
#include "game/controllers/FingerDrag.h"

namespace engine {
class GameObject;
}

namespace game {

/// The object and its indicator are children of one holder, found by the name "HolderPlayer"; their
/// positions are local to it and the holder's yaw (roteteAngleY) turns the whole arrangement.
/// Horizontal finger travel moves the indicator along x, vertical travel along z, both at
/// moveStepUnit holder units per screen width. At the edge of its area the indicator sets isReset,
/// and 0.2 s later the drag is anchored again where the finger is.
class ControllerFollowFinger : public engine::Component {
 public:
  static constexpr const char* kHolderName = "HolderPlayer";
  static constexpr const char* kIndicatorName = "Indicator";
  static constexpr float kResetSeconds = 0.2f;

  enum class RangeType : int32_t { RECTANGLE = 0, ROUND = 1 };

  /// Each frame the object covers clamp(moveSpeed * frame time, 0, 1) of the way to its target.
  float moveSpeed = 10.0f;
  /// Fraction of the turn towards the heading done each frame.
  float rotateSpeed = 0.15f;
  RangeType rangeType = RangeType::RECTANGLE;
  ControllerDirection movementType = ControllerDirection::Horizontal;
  /// The object turns towards its heading; when false its rotation is held at zero.
  bool FollowRotate = true;
  /// Continuous mode: the object keeps moving while the indicator is off-centre. Only a
  /// RECTANGLE with Horizontal or Vertical allows it; it is switched off every frame otherwise.
  bool unStop = false;
  /// Holder units per screen width of finger travel: x for horizontal, y for vertical motion.
  glm::vec2 moveStepUnit{10.0f, 10.0f};
  /// Half-width (x) and half-depth (y) of the rectangle, or the circle's radius (x); set to
  /// moveStepUnit * 0.5 at start.
  glm::vec2 moveRange{0.0f};
  engine::Handle<engine::GameObject> indicatorChild;
  /// Nothing reads it.
  bool isHolder = false;
  /// The holder's yaw in degrees, applied every frame.
  float roteteAngleY = 0.0f;

  /// Builds the arrangement when the scene has none: takes the object named "HolderPlayer" (or
  /// makes one) as the holder in this object's place, with this object below it, then
  /// CreateIndicator. Returns `_holder`; the label is not used.
  bool CreateHolder(bool _holder, const std::string& label);
  /// Takes the object named "Indicator" (or makes a sphere) as a small red indicator under the
  /// holder, 2 units ahead of this object.
  void CreateIndicator();

  /// True once the indicator met the edge of its area, until the drag is anchored again.
  bool resetPending() const { return isReset; }

  void Start() override;
  void Update() override;

 private:
  void GetDistanceMove();
  void Movement();
  void MovementFollow();
  /// The distance from `point` to `center`; the radius plays no part.
  static float PointInsideSphere(glm::vec3 point, glm::vec3 center, float radius);

  bool ShowStop = false;
  FingerDrag drag;
  /// The centre of the ROUND area, in holder units.
  glm::vec3 posCenter{0.0f};
  bool isReset = false;
  float resetTimer = 0.0f;
  engine::Handle<engine::GameObject> parentChild;
};

}  // namespace game
