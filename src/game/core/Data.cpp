// Keys and defaults of the persisted values, read from the stored-values table.
#include "game/core/Data.h"

#include "game/core/StoredValues.h"

namespace game {

// The table's first rows are the members, in the enum's order.
static_assert(StoredRow(Data::Level).key == "Level" && StoredRow(Data::CarSpeed).key == "CarSpeed" &&
              StoredRow(Data::Coin).key == "Coin" && StoredRow(Data::FuelTankIdx).key == "FuelTankIdx" &&
              StoredRow(Data::GunIdx).key == "GunIdx" && StoredRow(Data::ArmorIdx).key == "ArmorIdx" &&
              StoredRow(Data::TransmissionIdx).key == "TransmissionIdx" &&
              StoredRow(Data::FuelSpeed).key == "FuelSpeed" &&
              StoredRow(Data::ArmorZombie).key == "ArmorZombie" &&
              StoredRow(Data::ArmorObstacle).key == "ArmorObstacle");

std::string_view DataKey(Data key) {
  return StoredRow(key).key;
}

const std::map<Data, DataValue>& DataDefaults() {
  static const std::map<Data, DataValue> defaults = [] {
    std::map<Data, DataValue> table;
    for (Data key : kAllData) {
      const StoredValue& row = StoredRow(key);
      if (row.type == StoredType::Int)
        table.emplace(key, static_cast<int>(row.defaultValue));
      else
        table.emplace(key, static_cast<float>(row.defaultValue));
    }
    return table;
  }();
  return defaults;
}

}  // namespace game
