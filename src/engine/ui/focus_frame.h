// A frame round the focused button, so that keys and gamepads show where they are.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Button;
class GameObject;

/// On an object that stays active. While the event system's focus shows (EventSystem::focusVisible)
/// it puts `frame` over the focused button, `margin` canvas units bigger on every side; otherwise
/// it takes the frame back and hides it. Runs while the game is paused, as the menus do.
class FocusFrame : public Component {
 public:
  Handle<GameObject> frame;
  float margin = 14.0f;

  FocusFrame() { SetRunsWhilePaused(true); }

  void LateUpdate() override;

 private:
  Handle<Button> shownOn_;
};

}  // namespace engine
