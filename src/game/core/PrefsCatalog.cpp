// The catalogue of stored keys: the persisted values first, then the keys of other systems.
#include "game/core/PrefsCatalog.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "game/core/Data.h"
#include "game/core/Settings.h"

namespace game {

namespace {

// Keeps one table of the stored keys and answers from it which values are acceptable. BuildCatalog
// fills the table once, on first use; FindPrefKey looks an entry up, and IsValidValue compares a
// value with the type and range given there. ReplaceInvalidValues runs that check over a store and
// removes the entries that fail, so that later reads fall back on defaults.
constexpr double kIntMin = std::numeric_limits<int>::min();
constexpr double kIntMax = std::numeric_limits<int>::max();

/// A persisted value of Data, with the default of its table.
PrefKey Persisted(Data data, double min, double max, const char* meaning) {
  PrefKey entry{std::string(DataKey(data)), 0, min, max, meaning};
  const DataValue& value = DataDefaults().at(data);
  // Assigning the int or float also sets which type the variant holds, and IsValidValue later
  // takes that as the key's type.
  if (auto* i = std::get_if<int>(&value)) entry.defaultValue = *i;
  if (auto* f = std::get_if<float>(&value)) entry.defaultValue = *f;
  return entry;
}

std::vector<PrefKey> BuildCatalog() {
  // The upgrade levels reach the last level of their button; the tuned values stay within
  // what the car, the fuel gauge and the physics can work with.
  return {
      Persisted(Data::Level, 1, kMaxLevel, "number of the level being played"),
      Persisted(Data::CarSpeed, 1, 60, "the car's base speed"),
      Persisted(Data::Coin, kIntMin, kIntMax, "the coin total"),
      Persisted(Data::FuelTankIdx, -1, 1, "fuel-tank upgrade level (-1 = never bought)"),
      Persisted(Data::GunIdx, -1, 1, "gun upgrade level (-1 = never bought)"),
      Persisted(Data::ArmorIdx, -1, 2, "armour upgrade level (-1 = never bought)"),
      Persisted(Data::TransmissionIdx, -1, 3, "transmission upgrade level (-1 = never bought)"),
      Persisted(Data::FuelSpeed, 0.01, 1, "fuel used per second, as a fraction of a tank"),
      Persisted(Data::ArmorZombie, 0, 10, "speed lost when running into a zombie"),
      Persisted(Data::ArmorObstacle, 0, 10, "speed lost when hitting an obstacle"),
      {"LevelIndex", 0, 0, kMaxLevel, "index of the next level of the sequence"},
      {"Session", 1, 1, kIntMax, "levels finished, plus one"},
      {"LevelUp", 0, 0, 1, "1 once a level has been saved as passed"},
      {"SkinIndex", 0, 0, 3, "the selected skin (0 Classic, 1 Sunset, 2 Frost, 3 Toxic)"},
      {settings::kShake, 1, 0, 1, "1 shakes the camera when the car hits something, 0 keeps it still"},
      {"Key", 0, 0, 3, "written 0 when the chest room is left"},
      {settings::kHaptics, 1, 0, 1, "haptic feedback: 1 on, 0 off"},
      {settings::kSoundVolume, 1.0f, 0, 1, "volume of the sound effects, 0..1"},
      {settings::kMusicVolume, 1.0f, 0, 1, "volume of the music, 0..1"},
  };
}

// Narrowed to float, as IsValidValue does with the ends, so the message names the limit that is
// really applied.
std::string Number(double value) {
  return fmt::format("{}", static_cast<float>(value));
}

/// The value for a message; with `kind`, what kind of value it is too.
std::string ValueText(const engine::PrefValue& value, bool kind = false) {
  if (auto* i = std::get_if<int>(&value)) return (kind ? "the whole number " : "") + std::to_string(*i);
  if (auto* f = std::get_if<float>(&value)) return (kind ? "the number " : "") + fmt::format("{}", *f);
  return (kind ? "the text \"" : "\"") + std::get<std::string>(value) + "\"";
}

}  // namespace

const std::vector<PrefKey>& KnownPrefKeys() {
  // Not changed once built, so the pointers that FindPrefKey hands out stay good while the program
  // runs.
  static const std::vector<PrefKey> keys = BuildCatalog();
  return keys;
}

const PrefKey* FindPrefKey(const std::string& key) {
  for (const PrefKey& entry : KnownPrefKeys())
    if (entry.key == key) return &entry;
  return nullptr;
}

bool IsValidValue(const PrefKey& entry, const engine::PrefValue& value) {
  // The variant's index is its type, and nothing is converted: an int 1 stored under the sound
  // volume fails, although 1 lies within 0 to 1.
  if (value.index() != entry.defaultValue.index()) return false;
  if (auto* i = std::get_if<int>(&value)) return *i >= entry.min && *i <= entry.max;
  // Floats against the ends as floats: 0.01f lies a little below the double 0.01.
  if (auto* f = std::get_if<float>(&value))
    return std::isfinite(*f) && *f >= static_cast<float>(entry.min) && *f <= static_cast<float>(entry.max);
  return true;
}

std::string ValidValuesText(const PrefKey& entry) {
  // The ends are doubles; `.0f` prints them without fraction or exponent, so the upper end of
  // Session reads 2147483647.
  if (std::holds_alternative<int>(entry.defaultValue))
    return fmt::format("a whole number from {:.0f} to {:.0f}", entry.min, entry.max);
  if (std::holds_alternative<float>(entry.defaultValue))
    return fmt::format("a number from {} to {}", Number(entry.min), Number(entry.max));
  return "a text";
}

int ReplaceInvalidValues(engine::Preferences& store) {
  int replaced = 0;
  for (const PrefKey& entry : KnownPrefKeys()) {
    const auto stored = store.Entries().find(entry.key);
    // An absent key is left alone, as it already reads as its default. A Session of 0 goes on to
    // be replaced, since its range starts at 1.
    if (stored == store.Entries().end() || IsValidValue(entry, stored->second)) continue;
    // The message names the type only when the type is what is wrong: an int 1 under the sound
    // volume is reported as "the whole number 1", since a bare 1 would look valid beside "a number
    // from 0 to 1".
    const bool otherKind = stored->second.index() != entry.defaultValue.index();
    engine::Log().warn("preferences: {} holds {}, but takes {}; it reads as its default {}", entry.key,
                       ValueText(stored->second, otherKind), ValidValuesText(entry),
                       ValueText(entry.defaultValue));
    // Comes after the warning, which still reads through `stored`. The loop walks the catalogue,
    // not the store, so the removal does not disturb it.
    store.DeleteKey(entry.key);
    ++replaced;
  }
  return replaced;
}

}  // namespace game
