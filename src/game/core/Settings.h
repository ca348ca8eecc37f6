// The player's settings, kept in the preferences store beside the progress and shown by
// `prefs show`: the two volumes, the haptics and camera-shake switches, the language, the text
// size, reduced motion, hold-to-steer and the keys.
#pragma once

#include <string>
#include <string_view>

#include "game/core/SettingKeys.h"
#include "game/core/StoredValues.h"

namespace engine {
class Preferences;
}

namespace game::settings {

/// A volume as stored, kept within 0..1.
float Volume(const engine::Preferences& prefs, StoredKey key);
bool IsOn(const engine::Preferences& prefs, StoredKey key);
/// The text size as a factor: 1, 1.25 or 1.5.
float TextScale(const engine::Preferences& prefs);
/// Whether motion is reduced: the stored switch, or, when it was never set, `systemWish` (the
/// browser's prefers-reduced-motion; see SetSystemReducedMotion).
bool ReducedMotion(const engine::Preferences& prefs);
/// What the platform says the player wants when the store has no answer (default false).
void SetSystemReducedMotion(bool reduce);

/// Clears the store with a backup of the old file (as `prefs reset` does) but keeps the settings
/// (the stored-values table's settings): the progress goes, the player's choices stay. False with `error`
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
