// Every value the game keeps in the preferences store, in one table: its key, type, default, the
// values the game can work with (both ends included; for a text, the digits each of its characters
// may be) and what it means. The persisted values of
// `Data` come first, in the enum's order; the keys of the other systems follow. The defaults of
// the game manager's copies, the store's check at start, `prefs show` and `prefs set` read it.
#pragma once

#include <cstddef>
#include <iterator>
#include <limits>
#include <span>
#include <string_view>

#include "game/core/Data.h"
#include "game/core/KeyBindings.h"
#include "game/core/Languages.h"
#include "game/core/SettingKeys.h"
#include "game/economy/EconomyTuning.h"
#include "game/presentation/SkinData.h"

namespace engine {
class Preferences;
}

namespace game {

enum class StoredType { Int, Float, Text };

struct StoredValue {
  std::string_view key;
  StoredType type;
  double defaultValue;
  double min;
  double max;
  std::string_view meaning;
  /// A text that takes one of a few words has them here (min and max play no part then).
  std::span<const std::string_view> choices{};
  /// One of the player's settings, which a reset of the progress keeps.
  bool setting = false;
};

namespace stored {
inline constexpr double kIntMin = std::numeric_limits<int>::min();
inline constexpr double kIntMax = std::numeric_limits<int>::max();
inline constexpr auto kInt = StoredType::Int;
inline constexpr auto kFloat = StoredType::Float;
inline constexpr auto kText = StoredType::Text;
inline constexpr bool kSetting = true;
}  // namespace stored

// clang-format off
inline constexpr StoredValue kStoredValues[] = {
    {"Level", stored::kInt, 1, 1, kMaxLevel, "number of the level being played"},
    {"CarSpeed", stored::kFloat, 15, 1, 60, "the car's base speed"},
    {"Coin", stored::kInt, 0, 0, stored::kIntMax, "the coin total"},
    {"FuelTankIdx", stored::kInt, -1, -1, tuning::kFuelTank.topLevel, "fuel-tank upgrade level (-1 = never bought)"},
    {"GunIdx", stored::kInt, -1, -1, tuning::kGun.topLevel, "gun upgrade level (-1 = never bought)"},
    {"ArmorIdx", stored::kInt, -1, -1, tuning::kArmor.topLevel, "armour upgrade level (-1 = never bought)"},
    {"TransmissionIdx", stored::kInt, -1, -1, tuning::kTransmission.topLevel, "transmission upgrade level (-1 = never bought)"},
    {"FuelSpeed", stored::kFloat, 0.12, 0.01, 1, "fuel used per second, as a fraction of a tank"},
    {"ArmorZombie", stored::kFloat, 0.5, 0, 10, "speed lost when running into a zombie"},
    {"ArmorObstacle", stored::kFloat, 3, 0, 10, "speed lost when hitting an obstacle"},
    {"LevelIndex", stored::kInt, 0, 0, kMaxLevel, "index of the next level of the sequence"},
    {"Session", stored::kInt, 1, 1, stored::kIntMax, "levels finished, plus one"},
    {"LevelUp", stored::kInt, 0, 0, 1, "1 once a level has been saved as passed"},
    {"SkinIndex", stored::kInt, 0, 0, kSkinCount - 1, "the selected skin, from 0 (Classic)"},
    {settings::kShake, stored::kInt, 1, 0, 1, "1 shakes the camera when the car hits something, 0 keeps it still", {}, stored::kSetting},
    {"Key", stored::kInt, 0, 0, 3, "written 0 when the chest room is left"},
    {settings::kHaptics, stored::kInt, 1, 0, 1, "haptic feedback: 1 on, 0 off", {}, stored::kSetting},
    {settings::kSoundVolume, stored::kFloat, 1, 0, 1, "volume of the sound effects, 0..1", {}, stored::kSetting},
    {settings::kMusicVolume, stored::kFloat, 1, 0, 1, "volume of the music, 0..1", {}, stored::kSetting},
    {"BestStars", stored::kText, 0, 0, 3, "the best stars of each level, a digit each from level 1 (\"321\")"},
    {settings::kLanguage, stored::kText, 0, 0, 0, "the game's language (empty: the system's)", kLanguageChoices, stored::kSetting},
    {settings::kTextSize, stored::kInt, 100, 100, 150, "the size of the UI's text in percent: 100, 125 or 150", {}, stored::kSetting},
    {settings::kReduceMotion, stored::kInt, 0, 0, 1, "1: no camera shake or flashes, shorter fades (never set: the browser's wish)", {}, stored::kSetting},
    {settings::kHoldToSteer, stored::kInt, 0, 0, 1, "1: holding the left or right half of the screen steers that way", {}, stored::kSetting},
    {kActions[0].keyName, stored::kText, 0, 0, 0, "the key that steers left (empty: Left)", kKeyChoices, stored::kSetting},
    {kActions[1].keyName, stored::kText, 0, 0, 0, "the key that steers right (empty: Right)", kKeyChoices, stored::kSetting},
    {kActions[2].keyName, stored::kText, 0, 0, 0, "the key that pauses (empty: P)", kKeyChoices, stored::kSetting},
    {kActions[3].keyName, stored::kText, 0, 0, 0, "the key that restarts the level (empty: R)", kKeyChoices, stored::kSetting},
    {kActions[4].keyName, stored::kText, 0, 0, 0, "the key that presses the chosen button (empty: Enter)", kKeyChoices, stored::kSetting},
    {kActions[5].keyName, stored::kText, 0, 0, 0, "the key that goes back (empty: Escape)", kKeyChoices, stored::kSetting},
    {kActions[0].padName, stored::kText, 0, 0, 0, "the pad button that steers left (empty: PadLeft)", kPadChoices, stored::kSetting},
    {kActions[1].padName, stored::kText, 0, 0, 0, "the pad button that steers right (empty: PadRight)", kPadChoices, stored::kSetting},
    {kActions[2].padName, stored::kText, 0, 0, 0, "the pad button that pauses (empty: PadStart)", kPadChoices, stored::kSetting},
    {kActions[3].padName, stored::kText, 0, 0, 0, "the pad button that restarts the level (empty: PadY)", kPadChoices, stored::kSetting},
    {kActions[4].padName, stored::kText, 0, 0, 0, "the pad button that presses the chosen button (empty: PadA)", kPadChoices, stored::kSetting},
    {kActions[5].padName, stored::kText, 0, 0, 0, "the pad button that goes back (empty: PadB)", kPadChoices, stored::kSetting},
    {"Vehicle", stored::kInt, 0, 0, tuning::kVehiclePrices.size() - 1, "the vehicle driven (0 = the hatchback every player starts with)"},
    {"VehiclesOwned", stored::kInt, 1, 1, (1 << tuning::kVehiclePrices.size()) - 1, "the vehicles owned, one bit each from the first"},
    {"DailyChestDate", stored::kInt, 0, 0, 99991231, "the date (yyyymmdd) of the last daily chest; the next comes on a later date"},
};
// clang-format on

/// The table's row of a persisted value.
constexpr const StoredValue& StoredRow(Data key) {
  return kStoredValues[static_cast<int>(key)];
}

/// The default of a persisted value, as the type it is kept in.
template <class T>
constexpr T StoredDefault(Data key) {
  return static_cast<T>(StoredRow(key).defaultValue);
}

/// The table's row of `key`, or nullptr.
constexpr const StoredValue* FindStoredValue(std::string_view key) {
  for (const StoredValue& row : kStoredValues)
    if (row.key == key) return &row;
  return nullptr;
}

/// A key of the table, looked up as the program is built: a name that is not in the table does
/// not compile. It keeps the row's index, not its address, so that the check stays a constant
/// expression under the sanitizers.
class StoredKey {
 public:
  consteval StoredKey(const char* key) : index_(IndexOf(key)) {
    if (index_ < 0) throw "not a key of the stored-values table";
  }
  consteval StoredKey(Data key) : index_(static_cast<int>(key)) {}

  const StoredValue& row() const { return kStoredValues[static_cast<std::size_t>(index_)]; }
  std::string_view name() const { return row().key; }

 private:
  static consteval int IndexOf(std::string_view key) {
    for (std::size_t i = 0; i < std::size(kStoredValues); ++i)
      if (kStoredValues[i].key == key) return static_cast<int>(i);
    return -1;
  }

  int index_;
};

/// Reads `key` from the store, falling back to the table's default.
int ReadStoredInt(const engine::Preferences& prefs, StoredKey key);
float ReadStoredFloat(const engine::Preferences& prefs, StoredKey key);

}  // namespace game
