// Level checks: every file must read, and each level gets a fuel estimate for the designer.
#include "app/cli/validate_command.h"

#include <CLI/CLI.hpp>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

#include "app/cli/exit_codes.h"
#include "game/core/StoredValues.h"
#include "game/economy/EconomyTuning.h"
#include "game/levels/LevelData.h"

namespace app {

namespace {

using game::Data;
using game::StoredDefault;
namespace tuning = game::tuning;

// The car of a new player, and the one with the gearbox and the tank bought out.
constexpr float kBaseSpeed = StoredDefault<float>(Data::CarSpeed);
constexpr float kBaseFuelSpeed = StoredDefault<float>(Data::FuelSpeed);
constexpr float kTopSpeed =
    tuning::AfterEveryPurchase(kBaseSpeed, tuning::kCarSpeedStep, tuning::kTransmission);
constexpr float kTopFuelSpeed =
    tuning::AfterEveryPurchase(kBaseFuelSpeed, tuning::kFuelSpeedStep, tuning::kFuelTank);

struct FuelEstimate {
  float lowest = 1.0f;    // lowest tank level on the way, collecting every can
  float atFinish = 1.0f;  // may be negative: the tank ran dry that far before the gate
};

/// Drives the road at a steady `speed`, draining `fuelSpeed` a second and taking every can
/// (each refill adds a little under 0.2, capped at a full tank).
FuelEstimate EstimateFuel(const game::LevelData& level, float speed, float fuelSpeed) {
  constexpr float kRefill = 0.19f;
  std::vector<float> cans;
  for (const auto& can : level.gasCans)
    if (can.z < level.finishZ) cans.push_back(can.z);
  std::sort(cans.begin(), cans.end());
  FuelEstimate estimate;
  float fuel = 1.0f;
  float z = 0.0f;
  for (float canZ : cans) {
    fuel -= (canZ - z) / speed * fuelSpeed;
    estimate.lowest = std::min(estimate.lowest, fuel);
    if (fuel <= 0.0f) break;
    fuel = std::min(1.0f, fuel + kRefill);
    z = canZ;
  }
  if (fuel > 0.0f) fuel -= (level.finishZ - z) / speed * fuelSpeed;
  estimate.lowest = std::min(estimate.lowest, fuel);
  estimate.atFinish = fuel;
  return estimate;
}

}  // namespace

CLI::App& AddValidateCommand(CLI::App& parent, ValidateOptions& options) {
  CLI::App* validate = parent.add_subcommand("validate", "Check the level files and estimate their fuel");
  validate->add_option("--levels", options.levelsDir, "Folder of level files (default: the shipped levels)");
  validate->add_flag("--json", options.json, "Print one JSON object");
  return *validate;
}

int RunValidate(const ValidateOptions& options) {
  const std::filesystem::path folder =
      options.levelsDir.empty() ? game::DefaultLevelFolder() : std::filesystem::path(options.levelsDir);
  std::string error;
  auto levels = game::LoadLevelFolder(folder, &error);
  if (!levels) {
    std::fprintf(stderr, "horde-highway: %s\n", error.c_str());
    return exit_code::kBadData;
  }
  nlohmann::ordered_json report = nlohmann::ordered_json::array();
  for (size_t i = 0; i < levels->size(); ++i) {
    const auto& level = (*levels)[i];
    const FuelEstimate base = EstimateFuel(level, kBaseSpeed, kBaseFuelSpeed);
    const FuelEstimate upgraded = EstimateFuel(level, kTopSpeed, kTopFuelSpeed);
    if (options.json) {
      nlohmann::ordered_json entry;
      entry["level"] = i + 1;
      entry["file"] = level.file.filename().string();
      entry["name"] = level.name;
      entry["length"] = level.length;
      entry["gas_cans"] = level.gasCans.size();
      entry["obstacles"] = level.obstacles.size();
      entry["zombies"] = level.zombies.size();
      entry["fuel_at_finish"] = base.atFinish;
      entry["fuel_at_finish_upgraded"] = upgraded.atFinish;
      report.push_back(entry);
    } else {
      std::printf(
          "level %2zu %-8s %-18s %4.0f units  %2zu cans  %2zu obstacles  %3zu zombies  fuel at the gate %+.2f"
          " (fully upgraded %+.2f)\n",
          i + 1, level.file.filename().string().c_str(), level.name.c_str(), level.length,
          level.gasCans.size(), level.obstacles.size(), level.zombies.size(), base.atFinish,
          upgraded.atFinish);
    }
  }
  if (options.json)
    std::printf("%s\n", report.dump(2).c_str());
  else
    std::printf("%zu levels read from %s\n", levels->size(), folder.string().c_str());
  return 0;
}

}  // namespace app
