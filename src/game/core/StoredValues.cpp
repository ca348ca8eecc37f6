// Reads of the stored values with the table's defaults.
#include "game/core/StoredValues.h"

#include "engine/prefs/preferences.h"

namespace game {

int ReadStoredInt(const engine::Preferences& prefs, std::string_view key) {
  const StoredValue* row = FindStoredValue(key);
  return prefs.GetInt(key, row ? static_cast<int>(row->defaultValue) : 0);
}

float ReadStoredFloat(const engine::Preferences& prefs, std::string_view key) {
  const StoredValue* row = FindStoredValue(key);
  return prefs.GetFloat(key, row ? static_cast<float>(row->defaultValue) : 0.0f);
}

}  // namespace game
