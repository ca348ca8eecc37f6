// The garage's vehicles: each one's name, its character on the road, and what the store keeps of
// the garage (which are owned, which one is driven). Prices are in the economy's tuning table;
// the looks are built from primitives by the content.
#pragma once

#include <array>
#include <string_view>

#include "engine/locale/translate.h"
#include "game/economy/EconomyTuning.h"

namespace engine {
class Preferences;
}

namespace game {

struct Vehicle {
  std::string_view id;
  std::string_view name;
  /// Its character in a few words, as the garage shows it.
  std::string_view blurb;
  /// Units per second added to the base speed for a run.
  float speedBonus = 0.0f;
  /// Times the fuel rate: above 1 it is thirstier.
  float fuelShare = 1.0f;
  /// The share of each loss of speed at a hit that it takes.
  float hitShare = 1.0f;
  /// Throws the light zombies aside at no cost in speed.
  bool plough = false;
};

// clang-format off
inline constexpr std::array<Vehicle, tuning::kVehiclePrices.size()> kVehicles{{
    {"hatchback", engine::locale::TrMark("Hatchback"), engine::locale::TrMark("Your trusty first car"), 0.0f, 1.0f, 1.0f, false},
    {"pickup", engine::locale::TrMark("Pickup"), engine::locale::TrMark("Frugal, and takes half of each hit"), 0.0f, 0.87f, 0.55f, false},
    {"muscle", engine::locale::TrMark("Muscle Car"), engine::locale::TrMark("Eight units faster, and thirstier"), 8.0f, 1.02f, 0.65f, false},
    {"camper", engine::locale::TrMark("Camper Van"), engine::locale::TrMark("A huge tank, a steady pace"), 2.0f, 0.72f, 0.6f, false},
    {"plough", engine::locale::TrMark("Plough Truck"), engine::locale::TrMark("Walkers and runners bounce off"), 4.0f, 0.68f, 0.5f, true},
    {"monster", engine::locale::TrMark("Monster Truck"), engine::locale::TrMark("Rolls over the small ones"), 6.0f, 0.64f, 0.4f, true},
    {"warrig", engine::locale::TrMark("War Rig"), engine::locale::TrMark("Armoured, frugal and fast"), 8.0f, 0.58f, 0.3f, true},
}};
// clang-format on

inline constexpr int kVehicleCount = static_cast<int>(kVehicles.size());

/// The garage as the store keeps it ("Vehicle", "VehiclesOwned"). The first vehicle is always owned;
/// a driven vehicle that is not owned reads as the first.
namespace garage {

bool Owns(const engine::Preferences& store, int vehicle);
/// How many are owned, the first included.
int OwnedCount(const engine::Preferences& store);
int Driven(const engine::Preferences& store);
void AddOwned(engine::Preferences& store, int vehicle);
void Drive(engine::Preferences& store, int vehicle);
/// The cheapest vehicle not owned yet, or -1 when every one is.
int NextForSale(const engine::Preferences& store);

}  // namespace garage

}  // namespace game
