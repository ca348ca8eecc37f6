// Reading the settings, and the reset that spares them.
#include "game/core/Settings.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "game/core/StoredValues.h"

namespace game::settings {

float Volume(const engine::Preferences& prefs, const char* key) {
  const float volume = ReadStoredFloat(prefs, key);
  return volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN too
}

bool IsOn(const engine::Preferences& prefs, const char* key) {
  return ReadStoredInt(prefs, key) != 0;
}

namespace {
bool resetRequested = false;
}

void RequestProgressReset() {
  resetRequested = true;
}

bool ResetProgressIfRequested(engine::Preferences& prefs) {
  if (!resetRequested) return false;
  resetRequested = false;
  std::string error;
  if (ResetProgress(prefs, &error))
    engine::Log().info("progress reset; the old store is kept as a backup");
  else
    engine::Log().error("progress reset failed: {}", error);
  return true;
}

bool ResetProgress(engine::Preferences& prefs, std::string* error) {
  const float sound = ReadStoredFloat(prefs, kSoundVolume);
  const float music = ReadStoredFloat(prefs, kMusicVolume);
  const bool keepSound = prefs.HasKey(kSoundVolume), keepMusic = prefs.HasKey(kMusicVolume);
  const bool keepHaptics = prefs.HasKey(kHaptics), keepShake = prefs.HasKey(kShake);
  const int haptics = ReadStoredInt(prefs, kHaptics), shake = ReadStoredInt(prefs, kShake);
  if (!prefs.Reset(error)) return false;
  if (keepSound) prefs.SetFloat(kSoundVolume, sound);
  if (keepMusic) prefs.SetFloat(kMusicVolume, music);
  if (keepHaptics) prefs.SetInt(kHaptics, haptics);
  if (keepShake) prefs.SetInt(kShake, shake);
  if (prefs.Save()) return true;
  if (error) *error = "the settings could not be written back to " + prefs.Describe();
  return false;
}

}  // namespace game::settings
