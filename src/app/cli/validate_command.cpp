// Level checks: every file must read, and each level gets a fuel estimate for the designer.
#include "app/cli/validate_command.h"

#include <CLI/CLI.hpp>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

#include "app/cli/escaped_text.h"
#include "app/cli/exit_codes.h"
#include "game/core/StoredValues.h"
#include "game/economy/EconomyTuning.h"
#include "game/levels/GameData.h"
#include "game/levels/LevelData.h"
#include "game/vehicle/FuelBar.h"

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
/// (each refill adds a little under the gauge's amount, capped at a full tank).
FuelEstimate EstimateFuel(const game::LevelData& level, float speed, float fuelSpeed) {
  constexpr float kRefill = game::FuelBar::kRefillAmount * 0.95f;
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

/// How many of each kind, in the kinds file's order; kinds a level does not use are left out.
template <class Entries>
nlohmann::ordered_json CountKinds(const Entries& entries, const std::vector<std::string>& kinds) {
  nlohmann::ordered_json counts = nlohmann::ordered_json::object();
  for (const std::string& kind : kinds) {
    const auto count =
        std::count_if(entries.begin(), entries.end(), [&](const auto& e) { return e.kind == kind; });
    if (count > 0) counts[kind] = count;
  }
  return counts;
}

/// "120 (walker 100, runner 20)", or just "12" when all are of one kind.
std::string KindsText(const nlohmann::ordered_json& counts, size_t total) {
  if (counts.size() <= 1) return std::to_string(total);
  std::string text = std::to_string(total) + " (";
  bool first = true;
  for (const auto& [kind, count] : counts.items()) {
    text += (first ? "" : ", ") + kind + " " + std::to_string(count.get<int>());
    first = false;
  }
  return text + ")";
}

}  // namespace

CLI::App& AddValidateCommand(CLI::App& parent, ValidateOptions& options) {
  CLI::App* validate = parent.add_subcommand("validate", "Check the level files and estimate their fuel");
  validate->add_option("--levels", options.levelsDir, "Folder of level files (default: the shipped levels)")
      ->type_name("DIR");
  validate->add_flag("--json", options.json, "Print one JSON object");
  return *validate;
}

int RunValidate(const ValidateOptions& options) {
  const std::filesystem::path folder =
      options.levelsDir.empty() ? game::DefaultLevelFolder() : std::filesystem::path(options.levelsDir);
  std::string error;
  const std::optional<game::GameData> data = game::LoadGameData(game::DefaultDataFolder(), &error);
  if (!data) {
    std::fprintf(stderr, "horde-highway: %s\n", error.c_str());
    return exit_code::kBadData;
  }
  const game::LevelVocabulary words = data->Vocabulary();
  auto levels = game::LoadLevelFolder(folder, &error, &words);
  if (!levels) {
    std::fprintf(stderr, "horde-highway: %s\n", error.c_str());
    return exit_code::kBadData;
  }
  nlohmann::ordered_json report = nlohmann::ordered_json::array();
  for (size_t i = 0; i < levels->size(); ++i) {
    const auto& level = (*levels)[i];
    const FuelEstimate base = EstimateFuel(level, kBaseSpeed, kBaseFuelSpeed);
    const FuelEstimate upgraded = EstimateFuel(level, kTopSpeed, kTopFuelSpeed);
    const nlohmann::ordered_json zombies = CountKinds(level.zombies, words.zombieKinds);
    const nlohmann::ordered_json obstacles = CountKinds(level.obstacles, words.obstacleKinds);
    if (options.json) {
      nlohmann::ordered_json entry;
      entry["level"] = i + 1;
      entry["file"] = level.file.filename().string();
      entry["name"] = level.name;
      entry["theme"] = level.theme;
      entry["length"] = level.length;
      entry["gas_cans"] = level.gasCans.size();
      entry["obstacles"] = obstacles;
      entry["zombies"] = zombies;
      entry["fuel_at_finish"] = base.atFinish;
      entry["fuel_at_finish_upgraded"] = upgraded.atFinish;
      report.push_back(entry);
    } else {
      std::printf(
          "level %2zu %-8s %-20s %-8s %4.0f units  %2zu cans  obstacles %-24s zombies %-30s fuel at the gate "
          "%+.2f (fully upgraded %+.2f)\n",
          i + 1, level.file.filename().string().c_str(), Escaped(level.name).c_str(), level.theme.c_str(),
          level.length, level.gasCans.size(), KindsText(obstacles, level.obstacles.size()).c_str(),
          KindsText(zombies, level.zombies.size()).c_str(), base.atFinish, upgraded.atFinish);
    }
  }
  if (options.json)
    // A file name need not be UTF-8: its other bytes are shown as U+FFFD.
    std::printf("%s\n", report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
  else
    std::printf("%zu levels read from %s\n", levels->size(), folder.string().c_str());
  return 0;
}

}  // namespace app
