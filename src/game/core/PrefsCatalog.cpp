// The catalogue of stored keys: the persisted values first, then the keys of other systems.
#include "game/core/PrefsCatalog.h"

#include "game/core/Data.h"

namespace game {

namespace {

const char* Meaning(Data key) {
  switch (key) {
    case Data::Level:
      return "number of the level being played";
    case Data::CarSpeed:
      return "the car's base speed";
    case Data::Coin:
      return "the coin total";
    case Data::FuelTankIdx:
      return "fuel-tank upgrade level (-1 = never bought)";
    case Data::GunIdx:
      return "gun upgrade level (-1 = never bought)";
    case Data::ArmorIdx:
      return "armour upgrade level (-1 = never bought)";
    case Data::TransmissionIdx:
      return "transmission upgrade level (-1 = never bought)";
    case Data::FuelSpeed:
      return "fuel used per second, as a fraction of a tank";
    case Data::ArmorZombie:
      return "speed lost when running into a zombie";
    case Data::ArmorObstacle:
      return "speed lost when hitting an obstacle";
  }
  return "";
}

std::vector<PrefKey> BuildCatalog() {
  std::vector<PrefKey> keys;
  for (Data data : kAllData) {
    const DataValue& value = DataDefaults().at(data);
    PrefKey entry{std::string(DataKey(data)), 0, Meaning(data)};
    if (auto* i = std::get_if<int>(&value)) entry.defaultValue = *i;
    if (auto* f = std::get_if<float>(&value)) entry.defaultValue = *f;
    keys.push_back(entry);
  }
  keys.push_back({"LevelIndex", 0, "index of the next level of the sequence"});
  keys.push_back({"Session", 1, "levels finished, plus one"});
  keys.push_back({"LevelUp", 0, "1 once a level has been saved as passed"});
  keys.push_back({"SkinIndex", 0, "the selected skin (0 Classic, 1 Sunset, 2 Frost, 3 Toxic)"});
  keys.push_back({"Shake", 1, "1 shakes the camera when the car hits something, 0 keeps it still"});
  keys.push_back({"Key", 0, "written 0 when the chest room is left"});
  keys.push_back({"Haptics", 1, "haptic feedback: 1 on, 0 off"});
  return keys;
}

}  // namespace

const std::vector<PrefKey>& KnownPrefKeys() {
  static const std::vector<PrefKey> keys = BuildCatalog();
  return keys;
}

const PrefKey* FindPrefKey(const std::string& key) {
  for (const PrefKey& entry : KnownPrefKeys())
    if (entry.key == key) return &entry;
  return nullptr;
}

}  // namespace game
