// The garage's stored values.
#include "game/vehicle/Vehicles.h"

#include "engine/prefs/preferences.h"
#include "game/core/StoredValues.h"

namespace game::garage {

namespace {
// Keeps the garage as two stored integers: a mask with bit i set for each owned vehicle i, and the
// index of the one driven.
constexpr const char* kOwned = "VehiclesOwned";
constexpr const char* kDriven = "Vehicle";

int OwnedBits(const engine::Preferences& store) {
  // Bit 0 is forced on, so the first vehicle is owned even when the stored mask is 0.
  return ReadStoredInt(store, kOwned) | 1;
}
}  // namespace

bool Owns(const engine::Preferences& store, int vehicle) {
  // The range is checked first because shifting by a negative count is undefined.
  return vehicle >= 0 && vehicle < kVehicleCount && (OwnedBits(store) >> vehicle & 1) != 0;
}

int OwnedCount(const engine::Preferences& store) {
  int count = 0;
  for (int i = 0; i < kVehicleCount; ++i) count += Owns(store, i) ? 1 : 0;
  return count;
}

int Driven(const engine::Preferences& store) {
  const int vehicle = ReadStoredInt(store, kDriven);
  return Owns(store, vehicle) ? vehicle : 0;
}

void AddOwned(engine::Preferences& store, int vehicle) {
  if (vehicle < 0 || vehicle >= kVehicleCount) return;
  // Adding vehicle 2 to a mask of 1 stores 1 | 4 = 5.
  store.SetInt(kOwned, OwnedBits(store) | 1 << vehicle);
}

void Drive(engine::Preferences& store, int vehicle) {
  if (Owns(store, vehicle)) store.SetInt(kDriven, vehicle);
}

int NextForSale(const engine::Preferences& store) {
  int cheapest = -1;
  // The strict price comparison keeps the lower index on a tie.
  for (int i = 0; i < kVehicleCount; ++i)
    if (!Owns(store, i) && (cheapest < 0 || tuning::kVehiclePrices[i] < tuning::kVehiclePrices[cheapest]))
      cheapest = i;
  return cheapest;
}

}  // namespace game::garage
