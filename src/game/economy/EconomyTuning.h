// The economy's numbers in one place: the four upgrades (top level, prices, the step of each
// purchase), the vehicles' prices, the worth of a coin and the chest room's prizes. The upgrade buttons, the
// home screen's cards, the store's ranges and the campaign all read them; tune them with the campaign.
#pragma once

#include <array>

#include "game/core/Data.h"

namespace game::tuning {

/// One upgrade. `topLevel` is its last level index (-1: nothing bought, 0: the first step), so
/// topLevel + 1 purchases are possible. The price rule: startPrice before any purchase, then
/// startPrice + addPrice x (level + 1).
struct Upgrade {
  Data levelKey;
  int topLevel;
  int startPrice;
  int addPrice;
};

inline constexpr Upgrade kFuelTank{Data::FuelTankIdx, 1, 150, 250};
inline constexpr Upgrade kGun{Data::GunIdx, 1, 250, 350};
inline constexpr Upgrade kArmor{Data::ArmorIdx, 2, 100, 150};
inline constexpr Upgrade kTransmission{Data::TransmissionIdx, 3, 100, 100};
/// In the order of the home screen's cards.
inline constexpr std::array<Upgrade, 4> kUpgrades{kFuelTank, kGun, kArmor, kTransmission};

/// What each purchase changes in play.
inline constexpr float kFuelSpeedStep = -0.04f;
inline constexpr float kArmorZombieStep = -0.1f;
inline constexpr float kArmorObstacleStep = -0.5f;
inline constexpr float kCarSpeedStep = 2.0f;

/// A value after every purchase of `upgrade`, each changing it by `step`.
constexpr float AfterEveryPurchase(float start, float step, const Upgrade& upgrade) {
  return start + step * static_cast<float>(upgrade.topLevel + 1);
}

/// The garage's vehicles, in its order: the first is the car every player starts with.
inline constexpr std::array<int, 7> kVehiclePrices{0, 3200, 5200, 5600, 10500, 14700, 24000};

/// A coin's worth, as it lands on the counter.
inline constexpr int kCoinValue = 10;

/// A normal chest pays kNormalPrizeMin to kNormalPrizeMax - 1 coins, the best one kBestPrize.
inline constexpr int kNormalPrizeMin = 20;
inline constexpr int kNormalPrizeMax = 61;
inline constexpr int kBestPrize = 300;

}  // namespace game::tuning
