// The keys of the player's settings in the preferences store; their types, defaults and ranges
// are in the stored-values table.
#pragma once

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

}  // namespace game::settings
