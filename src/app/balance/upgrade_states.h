// The upgrade states a player can be in at a level: nothing bought, what the campaign's shop
// policy (the cheapest affordable upgrade or vehicle, again and again) has bought by then, and
// everything (every upgrade, and the garage's last vehicle driven). Each is a set of stored
// values, found by letting the campaign's bot shop through the UI.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/prefs/prefs_backend.h"

namespace app {

/// The stored values an upgrade sets: every persisted value but the level and the coins, and the
/// vehicles owned and driven.
using UpgradeState = engine::PrefEntries;

/// The purchases of each upgrade in a state (0 = none) and the vehicle driven, as "fuel tank 1, guns 0,
/// armour 2, gearbox 3, hatchback".
std::string DescribeUpgrades(const UpgradeState& state);
/// The purchases of each upgrade: fuel tank, guns, armour, gearbox.
std::vector<int> Purchases(const UpgradeState& state);

/// The upgrade values of a store.
UpgradeState UpgradeValuesOf(const engine::PrefEntries& store);

/// Everything bought: the campaign's bot shops with coins enough for every upgrade and vehicle.
UpgradeState EverythingBought();

/// What the campaign, from an empty store, had bought when it first played each of the levels
/// 1..`levels` (index 0 is level 1). Levels it never reached get what it had bought last.
std::vector<UpgradeState> CampaignUpgradesByLevel(int levels, uint32_t seed);

}  // namespace app
