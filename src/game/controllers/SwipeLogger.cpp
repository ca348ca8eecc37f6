// Swipe logger: one log line per swipe.
#include "game/controllers/SwipeLogger.h"

#include "engine/log/log.h"

namespace game {

// Subscribes to the class-level OnSwipe and logs each swipe's direction, keeping the listener's id
// so that the callback, which captures this object, can be removed before the object is gone.
void SwipeLogger::Awake() {
  listener = SwipeDetector::OnSwipe.AddListener([this](SwipeData data) { SwipeDetect(data); });
}

void SwipeLogger::SwipeDetect(SwipeData data) {
  engine::Log().info("Swipe in Direction: {}", SwipeDirectionName(data.Direction));
}

void SwipeLogger::StopListening() {
  if (listener) SwipeDetector::OnSwipe.RemoveListener(*listener);
  // Clearing the id makes a second call do nothing, as when the destructor follows OnDisable.
  listener.reset();
}

}  // namespace game
