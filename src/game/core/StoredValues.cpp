// Reads of the stored values with the table's defaults.
#include "game/core/StoredValues.h"

#include "engine/prefs/preferences.h"

namespace game {

int ReadStoredInt(const engine::Preferences& prefs, StoredKey key) {
  return prefs.GetInt(key.row().key, static_cast<int>(key.row().defaultValue));
}

float ReadStoredFloat(const engine::Preferences& prefs, StoredKey key) {
  return prefs.GetFloat(key.row().key, static_cast<float>(key.row().defaultValue));
}

}  // namespace game
