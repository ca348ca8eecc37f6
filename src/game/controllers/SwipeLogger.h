// Writes every swipe's direction to the engine's log.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "game/controllers/SwipeDetector.h"

namespace game {

/// Listens from its creation until it is first disabled; enabling it again does not resubscribe.
class SwipeLogger : public engine::Component {
 public:
  /// Logs "Swipe in Direction: " and the direction's name, at information level.
  void SwipeDetect(SwipeData data);

  void Awake() override;
  void OnDisable() override { StopListening(); }
  /// A scene torn down with its engine frees its objects without OnDisable.
  ~SwipeLogger() override { StopListening(); }

 private:
  void StopListening();

  std::optional<Notification<SwipeData>::ListenerId> listener;
};

}  // namespace game
