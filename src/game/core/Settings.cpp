// Reading the settings, and the reset that spares them.
#include "game/core/Settings.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "game/core/KeyBindings.h"
#include "game/core/StoredValues.h"

namespace game::settings {

// Reads the player's settings with the table's defaults and carries out the progress reset that
// spares them. RequestProgressReset only raises a flag; ResetProgressIfRequested takes it down and
// runs ResetProgress. That flag and the system's motion wish live in this file's variables, not in
// the store.
float Volume(const engine::Preferences& prefs, StoredKey key) {
  const float volume = ReadStoredFloat(prefs, key);
  return volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN too
}

bool IsOn(const engine::Preferences& prefs, StoredKey key) {
  return ReadStoredInt(prefs, key) != 0;
}

namespace {
bool resetRequested = false;
bool systemReducedMotion = false;
}  // namespace

float TextScale(const engine::Preferences& prefs) {
  const int percent = ReadStoredInt(prefs, kTextSize);
  for (int size : kTextSizes)
    if (size == percent) return static_cast<float>(size) / 100.0f;
  // A percentage within the stored range but not among the sizes, such as 110, gives 1.
  return 1.0f;
}

bool ReducedMotion(const engine::Preferences& prefs) {
  // Asked first because ReadStoredInt would give the default 0 for a missing key, hiding the
  // system's wish.
  if (!prefs.HasKey(kReduceMotion)) return systemReducedMotion;
  return IsOn(prefs, kReduceMotion);
}

void SetSystemReducedMotion(bool reduce) {
  systemReducedMotion = reduce;
}

bool IsSetting(std::string_view key) {
  const StoredValue* row = FindStoredValue(key);
  // A key outside the table counts as progress, so a reset drops it.
  return row && row->setting;
}

void RequestProgressReset() {
  resetRequested = true;
}

bool ResetProgressIfRequested(engine::Preferences& prefs) {
  if (!resetRequested) return false;
  // Cleared before the attempt, so a failed reset is not tried again until it is requested anew.
  resetRequested = false;
  std::string error;
  if (ResetProgress(prefs, &error))
    engine::Log().info("progress reset; the old store is kept as a backup");
  else
    engine::Log().error("progress reset failed: {}", error);
  return true;
}

bool ResetProgress(engine::Preferences& prefs, std::string* error) {
  // Copies, since the entries are gone from the store once Reset succeeds.
  engine::PrefEntries kept;
  for (const auto& [key, value] : prefs.Entries())
    if (IsSetting(key)) kept.emplace(key, value);
  if (!prefs.Reset(error)) return false;
  for (const auto& [key, value] : kept) {
    if (auto* i = std::get_if<int>(&value)) prefs.SetInt(key, *i);
    if (auto* f = std::get_if<float>(&value)) prefs.SetFloat(key, *f);
    if (auto* text = std::get_if<std::string>(&value)) prefs.SetString(key, *text);
  }
  if (prefs.Save()) return true;
  if (error) *error = "the settings could not be written back to " + prefs.Describe();
  return false;
}

}  // namespace game::settings
