// The game-over screen: the message, the failed mission, and the replay control after 1 s.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace game {

class GameOverPanel : public engine::Component {
 public:
  static constexpr float kReplayDelay = 1.0f;

  engine::Handle<engine::GameObject> tryAgainText;
  engine::Handle<engine::GameObject> replayButton;

  /// Bound to the replay control: the state Replay, which reloads the game scene.
  void Replay();

  void OnEnable() override;
};

}  // namespace game
