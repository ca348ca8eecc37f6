// The ten persisted values: each member's name is its key in the preferences store.
#pragma once

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace game {

enum class Data {
  Level = 0,
  CarSpeed = 1,
  Coin = 2,
  FuelTankIdx = 3,
  GunIdx = 4,
  ArmorIdx = 5,
  TransmissionIdx = 6,
  FuelSpeed = 7,
  ArmorZombie = 8,
  ArmorObstacle = 9,
};

/// Every member, in value order.
inline constexpr Data kAllData[] = {
    Data::Level,    Data::CarSpeed,        Data::Coin,      Data::FuelTankIdx, Data::GunIdx,
    Data::ArmorIdx, Data::TransmissionIdx, Data::FuelSpeed, Data::ArmorZombie, Data::ArmorObstacle};

/// The highest level number; completing that level keeps it.
inline constexpr int kMaxLevel = 1000000;

/// The storage key of a member: its name.
std::string_view DataKey(Data key);

/// A default value; its type decides how the value is stored.
using DataValue = std::variant<int, float, bool, std::string, glm::vec3>;

/// The defaults table, built once per process.
const std::map<Data, DataValue>& DataDefaults();

}  // namespace game
