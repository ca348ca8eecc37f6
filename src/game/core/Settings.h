// The player's settings, kept in the preferences store beside the progress and shown by
// `prefs show`: the two volumes and the haptics and camera-shake switches.
#pragma once

#include <string>

namespace engine {
class Preferences;
}

namespace game::settings {

/// Floats 0..1, 1 when never set.
inline constexpr const char* kSoundVolume = "SoundVolume";
inline constexpr const char* kMusicVolume = "MusicVolume";
/// Ints, 0 off, anything else (and a key never set) on.
inline constexpr const char* kHaptics = "Haptics";
inline constexpr const char* kShake = "Shake";

/// A volume as stored, kept within 0..1.
float Volume(const engine::Preferences& prefs, const char* key);
bool IsOn(const engine::Preferences& prefs, const char* key);

/// Clears the store with a backup of the old file (as `prefs reset` does) but keeps the four
/// settings: the progress goes, the player's choices stay. False with `error` on failure.
bool ResetProgress(engine::Preferences& prefs, std::string* error);

/// Asks for ResetProgress at the next build of the game scene, once the scene that asked has
/// been unloaded (and has stored what it still had to store).
void RequestProgressReset();
/// Runs a requested reset; a failure is logged. True when one was requested.
bool ResetProgressIfRequested(engine::Preferences& prefs);

}  // namespace game::settings
