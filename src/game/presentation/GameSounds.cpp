// The sound table, and playing from it.
#include "game/presentation/GameSounds.h"

#include <array>
#include <random>

#include "game/core/Settings.h"

namespace game {

namespace {

using engine::AudioBus;

// Playback looks up one compile-time table by the enum's value to get the file name, base gain,
// pitch spread and bus. One-shots go through PlaySound; loops start in PlayLoop, whose voice the
// caller keeps and passes to SetLoop for later changes. A row's gain scales a single sound, while
// ApplyVolumes sets the player's volumes on whole buses.
constexpr std::array<SoundInfo, 13> kSounds{{
    {Sound::EngineHum, "engine", 0.35f, 0.0f, true, AudioBus::Effects},
    {Sound::ZombieHit, "zombie_hit", 0.8f, 0.08f, false, AudioBus::Effects},
    {Sound::ObstacleHit, "obstacle_hit", 0.9f, 0.05f, false, AudioBus::Effects},
    {Sound::Coin, "coin", 0.6f, 0.06f, false, AudioBus::Effects},
    {Sound::GasCan, "gas_can", 0.8f, 0.0f, false, AudioBus::Effects},
    {Sound::Doors, "doors", 0.9f, 0.0f, false, AudioBus::Effects},
    {Sound::GameOver, "game_over", 0.8f, 0.0f, false, AudioBus::Effects},
    {Sound::LevelComplete, "level_complete", 0.8f, 0.0f, false, AudioBus::Effects},
    {Sound::Button, "button", 0.7f, 0.03f, false, AudioBus::Effects},
    {Sound::ChestOpen, "chest_open", 0.8f, 0.0f, false, AudioBus::Effects},
    {Sound::Prize, "prize", 0.8f, 0.0f, false, AudioBus::Effects},
    {Sound::MusicHome, "music_home", 0.8f, 0.0f, true, AudioBus::Music},
    {Sound::MusicDrive, "music_drive", 0.7f, 0.0f, true, AudioBus::Music},
}};

// InfoOf uses the enum value as the row number, so a row moved out of step must stop the build
// instead of playing another sound.
constexpr bool InEnumOrder() {
  for (size_t i = 0; i < kSounds.size(); ++i)
    if (kSounds[i].sound != static_cast<Sound>(i)) return false;
  return true;
}
static_assert(InEnumOrder(), "kSounds lists the sounds in the order of Sound");

/// The pitch spread's own generator: the game's shared one stays untouched, so runs with and
/// without sound take the same course.
std::minstd_rand& PitchRandom() {
  // Seeded with a constant, so the draws come in the same order after each launch.
  static std::minstd_rand random(17);
  return random;
}

}  // namespace

std::span<const SoundInfo> AllSounds() {
  return kSounds;
}

const SoundInfo& InfoOf(Sound sound) {
  return kSounds[static_cast<size_t>(sound)];
}

void PlaySound(Sound sound) {
  const SoundInfo& info = InfoOf(sound);
  float pitch = 1.0f;
  // A spread of 0.08 draws from 0.92 to 1.08; a spread of 0 skips the draw and keeps pitch 1.
  if (info.pitchSpread > 0.0f)
    pitch = std::uniform_real_distribution<float>(1.0f - info.pitchSpread,
                                                  1.0f + info.pitchSpread)(PitchRandom());
  engine::Audio::Current().Play(info.name, {.gain = info.gain, .pitch = pitch, .bus = info.bus});
}

engine::VoiceId PlayLoop(Sound sound, float gain, float pitch) {
  const SoundInfo& info = InfoOf(sound);
  return engine::Audio::Current().Play(
      info.name, {.gain = info.gain * gain, .pitch = pitch, .loop = true, .bus = info.bus});
}

void SetLoop(engine::VoiceId voice, Sound sound, float gain, float pitch) {
  // The row's gain is applied again here, so callers pass a share: 0.4 of MusicDrive's 0.7 gives
  // 0.28.
  engine::Audio::Current().SetVoice(voice, InfoOf(sound).gain * gain, pitch);
}

void ApplyVolumes(const engine::Preferences& prefs) {
  engine::Audio& audio = engine::Audio::Current();
  audio.SetBusVolume(AudioBus::Effects, settings::Volume(prefs, settings::kSoundVolume));
  audio.SetBusVolume(AudioBus::Music, settings::Volume(prefs, settings::kMusicVolume));
}

}  // namespace game
