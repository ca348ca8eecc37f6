// The sound director: music by game state, the hum by the car's speed, the end-of-run stings.
#include "game/presentation/SoundDirector.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "game/core/GameManager.h"
#include "game/presentation/GameSounds.h"

namespace game {

// The base speed gives 1.0 and each unit above or below it moves the pitch by 0.03: 10 units
// faster gives 1.3. The clamp takes hold about 13 units below the base and 27 above it.
float SoundDirector::HumPitch(float speed, float baseSpeed) {
  return std::clamp(kHumPitch + (speed - baseSpeed) * kHumPitchPerSpeed, 0.6f, 1.8f);
}

void SoundDirector::Awake() {
  ApplyVolumes(engine().prefs());
}

void SoundDirector::PlayMusic(bool drive, float gain) {
  const Sound track = drive ? Sound::MusicDrive : Sound::MusicHome;
  // Pausing and resuming ask for the track already playing, so the voice keeps its place and just
  // changes gain.
  if (music_ != 0 && track == musicTrack_) {
    SetLoop(music_, track, gain);
    return;
  }
  engine::Audio::Current().Stop(music_);
  music_ = PlayLoop(track, gain);
  musicTrack_ = track;
}

void SoundDirector::Update() {
  const GameState state = GameManager::gameState;
  engine::Audio& audio = engine::Audio::Current();
  // seen_ starts as Start, so without first_ a scene that opens in Start would show no change and
  // get no music.
  const bool changed = first_ || state != seen_;
  first_ = false;
  seen_ = state;

  const bool driving = GameManager::IsPlaying() || GameManager::IsFinishing();
  if (changed) {
    if (state == GameState::GameOver) PlaySound(Sound::GameOver);
    if (state == GameState::Completed) PlaySound(Sound::LevelComplete);
    if (state == GameState::Start) PlayMusic(false, 1.0f);
    if (driving) PlayMusic(true, 1.0f);
    if (state == GameState::Pause) PlayMusic(true, kPausedMusic);
    if (state == GameState::GameOver || state == GameState::Completed) {
      audio.Stop(music_);
      // A zero id makes the next PlayMusic start a new voice, even for the same track.
      music_ = 0;
    }
  }

  // The hum: while the car drives, at a pitch that follows its speed.
  if (!driving) {
    audio.Stop(hum_);
    hum_ = 0;
    return;
  }
  GameManager& manager = GameManager::Instance();
  // Taken once, from the first driving frame with a positive speed; later speeds are measured
  // against it.
  if (baseSpeed_ <= 0.0f) baseSpeed_ = manager.CarSpeed;
  const float pitch = HumPitch(manager.CarSpeed, baseSpeed_);
  if (hum_ == 0)
    hum_ = PlayLoop(Sound::EngineHum, 1.0f, pitch);
  else
    SetLoop(hum_, Sound::EngineHum, 1.0f, pitch);
}

void SoundDirector::OnDestroy() {
  engine::Audio& audio = engine::Audio::Current();
  audio.Stop(music_);
  audio.Stop(hum_);
}

}  // namespace game
