// Swipe detector: the reference point, the threshold and the direction of each swipe.
#include "game/controllers/SwipeDetector.h"

#include <cmath>

#include "engine/input/input.h"

namespace game {

// Detects swipes by comparing the pointer's latest position with a reference point, and gives each
// direction a printable name. Update sets the reference on a press, refreshes the latest position
// while held or on release, and calls DetectSwipe. That checks the distance, picks the direction,
// raises OnSwipe and then moves the reference to the latest position.
std::string_view SwipeDirectionName(SwipeDirection direction) {
  switch (direction) {
    case SwipeDirection::Up:
      return "Up";
    case SwipeDirection::Down:
      return "Down";
    case SwipeDirection::Left:
      return "Left";
    case SwipeDirection::Right:
      break;
  }
  // Right leaves the switch and ends here, as does a value outside the enum, so every path returns
  // a name.
  return "Right";
}

void SwipeDetector::Update() {
  const engine::Input& in = input();
  // Here fingerUpPosition is the reference point and fingerDownPosition the latest one; setting
  // both starts each press at zero distance.
  if (in.GetMouseButtonDown()) fingerUpPosition = fingerDownPosition = in.mousePosition();
  if (!detectSwipeOnlyAfterRelease && in.GetMouseButton()) {
    fingerDownPosition = in.mousePosition();
    DetectSwipe();
  }
  if (in.GetMouseButtonUp()) {
    fingerDownPosition = in.mousePosition();
    DetectSwipe();
  }
}

void SwipeDetector::DetectSwipe() {
  if (!SwipeDistanceCheckMet()) return;
  if (IsVerticalSwipe())
    SendSwipe(fingerDownPosition.y - fingerUpPosition.y > 0.0f ? SwipeDirection::Up : SwipeDirection::Down);
  else
    SendSwipe(fingerDownPosition.x - fingerUpPosition.x > 0.0f ? SwipeDirection::Right
                                                               : SwipeDirection::Left);
  // Done after SendSwipe, so listeners still get the old reference. With a threshold of 20, a move
  // of 25 pixels is sent, and the next swipe needs more than 20 from there.
  fingerUpPosition = fingerDownPosition;
}

bool SwipeDetector::SwipeDistanceCheckMet() const {
  return VerticalMovementDistance() > minDistanceForSwipe ||
         HorizontalMovementDistance() > minDistanceForSwipe;
}

bool SwipeDetector::IsVerticalSwipe() const {
  return VerticalMovementDistance() > HorizontalMovementDistance();
}

float SwipeDetector::VerticalMovementDistance() const {
  return std::abs(fingerDownPosition.y - fingerUpPosition.y);
}

float SwipeDetector::HorizontalMovementDistance() const {
  return std::abs(fingerDownPosition.x - fingerUpPosition.x);
}

void SwipeDetector::SendSwipe(SwipeDirection direction) {
  OnSwipe.Invoke({fingerDownPosition, fingerUpPosition, direction});
}

}  // namespace game
