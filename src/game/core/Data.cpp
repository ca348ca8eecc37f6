// Keys and defaults of the persisted values.
#include "game/core/Data.h"

namespace game {

// Supplies the storage name and default value of each persisted key. The names are what the store
// is searched by, so changing one leaves values saved under the old name unread.
std::string_view DataKey(Data key) {
  switch (key) {
    case Data::Level:
      return "Level";
    case Data::CarSpeed:
      return "CarSpeed";
    case Data::Coin:
      return "Coin";
    case Data::FuelTankIdx:
      return "FuelTankIdx";
    case Data::GunIdx:
      return "GunIdx";
    case Data::ArmorIdx:
      return "ArmorIdx";
    case Data::TransmissionIdx:
      return "TransmissionIdx";
    case Data::FuelSpeed:
      return "FuelSpeed";
    case Data::ArmorZombie:
      return "ArmorZombie";
    case Data::ArmorObstacle:
      return "ArmorObstacle";
  }
  return "";
}

const std::map<Data, DataValue>& DataDefaults() {
  // The literal's type selects the variant alternative and with it the storage kind: 15 instead of
  // 15.0f would make CarSpeed an int, and GetData<float> would then return 0.
  static const std::map<Data, DataValue> defaults = {
      {Data::Level, 1},
      {Data::CarSpeed, 15.0f},
      {Data::Coin, 0},
      {Data::FuelTankIdx, -1},
      {Data::GunIdx, -1},
      {Data::ArmorIdx, -1},
      {Data::TransmissionIdx, -1},
      {Data::FuelSpeed, 0.12f},
      {Data::ArmorZombie, 0.5f},
      {Data::ArmorObstacle, 3.0f},
  };
  return defaults;
}

}  // namespace game
