// The ten persisted values: each member's name is its key in the preferences store.
#pragma once

#include <glm/glm.hpp>

#include <array>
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

/// How many members there are; their values run from 0.
inline constexpr int kDataCount = 10;

/// Every member, in value order.
inline constexpr auto kAllData = [] {
  std::array<Data, kDataCount> all{};
  for (int i = 0; i < kDataCount; ++i) all[static_cast<size_t>(i)] = static_cast<Data>(i);
  return all;
}();

/// The highest level number; completing that level keeps it.
inline constexpr int kMaxLevel = 1000000;

/// The storage key of a member: its name (the stored-values table's row).
std::string_view DataKey(Data key);

/// A default value; its type decides how the value is stored.
using DataValue = std::variant<int, float, bool, std::string, glm::vec3>;

/// The defaults, from the stored-values table, built once per process.
const std::map<Data, DataValue>& DataDefaults();

}  // namespace game
