// Turns pointer motion into swipes in four directions, announced through OnSwipe.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "game/util/Notification.h"

namespace game {

enum class SwipeDirection : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

/// "Up", "Down", "Left" or "Right".
std::string_view SwipeDirectionName(SwipeDirection direction);

/// Screen pixels from the bottom-left corner.
struct SwipeData {
  /// Where the pointer was when the swipe was detected.
  glm::vec2 StartPosition{0.0f};
  /// Where the measurement of the swipe began.
  glm::vec2 EndPosition{0.0f};
  SwipeDirection Direction = SwipeDirection::Up;
};

/// A swipe needs more than minDistanceForSwipe pixels on one axis; the longer axis decides its
/// direction (horizontal when both are equal). In continuous mode every such move while the pointer
/// is held is a swipe, and the next one is measured from there; the release is tested once more.
/// With detectSwipeOnlyAfterRelease a press gives at most one swipe, from the press to the release.
class SwipeDetector : public engine::Component {
 public:
  /// Raised once per swipe. It is class-level: listeners outlive a scene unless they remove themselves.
  static inline Notification<SwipeData> OnSwipe;

  explicit SwipeDetector(bool afterReleaseOnly = false, float minDistance = 20.0f)
      : detectSwipeOnlyAfterRelease(afterReleaseOnly), minDistanceForSwipe(minDistance) {}

  void Update() override;

  static void ResetForTests() { OnSwipe.Reset(); }

 private:
  void DetectSwipe();
  bool SwipeDistanceCheckMet() const;
  bool IsVerticalSwipe() const;
  float VerticalMovementDistance() const;
  float HorizontalMovementDistance() const;
  void SendSwipe(SwipeDirection direction);

  glm::vec2 fingerDownPosition{0.0f};
  glm::vec2 fingerUpPosition{0.0f};
  bool detectSwipeOnlyAfterRelease = false;
  float minDistanceForSwipe = 20.0f;
};

}  // namespace game
