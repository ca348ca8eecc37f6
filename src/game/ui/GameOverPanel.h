// The game-over screen: the message with how far the car got and the coins of the run, the failed
// mission, and the replay control after 1 s.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class LevelSlider;

class GameOverPanel : public engine::Component {
 public:
  static constexpr float kReplayDelay = 1.0f;
  /// Within the last tenth of the road the screen says it was close.
  static constexpr float kSoCloseFrom = 0.9f;

  engine::Handle<engine::GameObject> tryAgainText;
  engine::Handle<engine::GameObject> replayButton;
  /// How far the car got, and the coins of this run (coins still flying land in it).
  engine::Handle<engine::Text> distanceText;
  engine::Handle<engine::Text> coinsText;
  /// The HUD's progress bar, which knows how far the car got.
  engine::Handle<LevelSlider> progress;

  /// "62% of the road", or "94% of the road, so close!" from kSoCloseFrom on; an empty tank
  /// short of the gate never reads 100%.
  static std::string DistanceWords(float progress);

  /// Bound to the replay control: the state Replay, which reloads the game scene.
  void Replay();

  void OnEnable() override;
  void Update() override;
};

}  // namespace game
