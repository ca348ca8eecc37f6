// The game's sounds: their files, how loud each plays and how much its pitch varies, and the
// volumes of the player's settings.
#pragma once

#include <span>

#include "engine/platform/audio.h"

namespace engine {
class Preferences;
}

namespace game {

enum class Sound {
  EngineHum,
  ZombieHit,
  ObstacleHit,
  Coin,
  GasCan,
  Doors,
  GameOver,
  LevelComplete,
  Button,
  ChestOpen,
  Prize,
  MusicHome,
  MusicDrive,
};

struct SoundInfo {
  Sound sound;
  /// The file in assets/sounds, without ".wav".
  const char* name;
  float gain;
  /// Each play picks a pitch within 1 ± this, so that a burst does not sound like one note.
  float pitchSpread;
  bool loops;
  engine::AudioBus bus;
};

std::span<const SoundInfo> AllSounds();
const SoundInfo& InfoOf(Sound sound);

/// Plays a one-shot effect at its gain, with its pitch spread.
void PlaySound(Sound sound);
/// Starts a loop (music or the engine's hum) at its gain times `gain`; returns its voice.
engine::VoiceId PlayLoop(Sound sound, float gain = 1.0f, float pitch = 1.0f);
/// Changes a loop's gain (times its own) and pitch.
void SetLoop(engine::VoiceId voice, Sound sound, float gain, float pitch = 1.0f);

/// Sets the buses' volumes from the stored settings.
void ApplyVolumes(const engine::Preferences& prefs);

}  // namespace game
