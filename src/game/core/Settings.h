// The player's settings, kept in the preferences store beside the progress and shown by
// `prefs show`: the two volumes, the haptics and camera-shake switches, the language, the text
// size, reduced motion, hold-to-steer and the keys.
#pragma once

#include <string>
#include <string_view>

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
/// Ints, 0 off, 1 on; off when never set (reduced motion: the browser's wish then, on the page).
inline constexpr const char* kReduceMotion = "ReduceMotion";
inline constexpr const char* kHoldToSteer = "HoldToSteer";
/// Int: the text's size in percent, 100, 125 or 150.
inline constexpr const char* kTextSize = "TextSize";
inline constexpr int kTextSizes[] = {100, 125, 150};
/// Text: a language code, or empty (the system's).
inline constexpr const char* kLanguage = "Language";

/// A volume as stored, kept within 0..1.
float Volume(const engine::Preferences& prefs, const char* key);
bool IsOn(const engine::Preferences& prefs, const char* key);
/// The text size as a factor: 1, 1.25 or 1.5.
float TextScale(const engine::Preferences& prefs);
/// Whether motion is reduced: the stored switch, or, when it was never set, `systemWish` (the
/// browser's prefers-reduced-motion; see SetSystemReducedMotion).
bool ReducedMotion(const engine::Preferences& prefs);
/// What the platform says the player wants when the store has no answer (default false).
void SetSystemReducedMotion(bool reduce);

/// Clears the store with a backup of the old file (as `prefs reset` does) but keeps the settings
/// (every key IsSetting names): the progress goes, the player's choices stay. False with `error`
/// on failure.
bool ResetProgress(engine::Preferences& prefs, std::string* error);
/// Whether a stored key is one of the player's settings rather than progress.
bool IsSetting(std::string_view key);

/// Asks for ResetProgress at the next build of the game scene, once the scene that asked has
/// been unloaded (and has stored what it still had to store).
void RequestProgressReset();
/// Runs a requested reset; a failure is logged. True when one was requested.
bool ResetProgressIfRequested(engine::Preferences& prefs);

}  // namespace game::settings
