// What plays without being asked: the music of each screen, the engine's hum that follows the
// car's speed, and the stings of a game over and of a completed level.
#pragma once

#include "engine/core/component.h"
#include "engine/platform/audio.h"
#include "game/core/GameState.h"
#include "game/presentation/GameSounds.h"

namespace game {

/// On the game manager's object. It runs while the game is paused, to hush the hum and lower the
/// music. Its voices end with the scene.
class SoundDirector : public engine::Component {
 public:
  /// The hum's pitch at the car's base speed, and how far it moves per unit of speed.
  static constexpr float kHumPitch = 1.0f;
  static constexpr float kHumPitchPerSpeed = 0.03f;
  /// The music's share of its volume while paused.
  static constexpr float kPausedMusic = 0.4f;

  SoundDirector() { SetRunsWhilePaused(true); }

  /// The hum's pitch at `speed` for a car whose base speed is `baseSpeed`.
  static float HumPitch(float speed, float baseSpeed);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PlayMusic(bool drive, float gain);

  GameState seen_ = GameState::Start;
  bool first_ = true;
  Sound musicTrack_ = Sound::MusicHome;
  engine::VoiceId music_ = 0;  // 0: no music
  engine::VoiceId hum_ = 0;
  float baseSpeed_ = 0.0f;
};

}  // namespace game
