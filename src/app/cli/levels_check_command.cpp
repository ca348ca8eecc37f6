// The levels check command: its options, the table per level, the JSON form and the exit code.
#include "app/cli/levels_check_command.h"
#include "app/cli/number_range.h"

#include <CLI/CLI.hpp>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

#include "app/balance/levels_check.h"
#include "app/cli/escaped_text.h"
#include "app/cli/exit_codes.h"
#include "app/cli/progress_bar.h"
#include "content/LevelLibrary.h"

namespace app {

namespace {

// With no completed run there is no fuel reading at the gate, so the cell is a dash. LevelJson
// writes null in the same case; the two should keep the same test.
std::string FuelText(const LevelStateResult& state) {
  if (state.completed == 0) return "-";
  return fmt::format("{:.2f} / {:.2f}", state.fuelAtGate.min, state.fuelAtGate.median);
}

// The level's name is text out of a level file, so it goes through Escaped: a control code in it
// is printed as an escape and does not act on the terminal.
void PrintTable(const LevelResult& level) {
  std::printf("level %d  %s  \"%s\"\n", level.level, level.file.c_str(), Escaped(level.name).c_str());
  std::printf("  %-11s %-9s %-18s %6s %6s %8s  %s\n", "upgrades", "completed", "fuel at gate", "coins",
              "kills", "time", "bought");
  std::printf("  %-11s %-9s %-18s %6s %6s %8s\n", "", "", "(min / median)", "", "", "");
  for (const LevelStateResult& state : level.states) {
    const std::string completed = fmt::format("{}/{}", state.completed, state.runs.size());
    // The widths repeat those of the header rows. The time is six characters plus " s", which
    // fills the header's eight.
    std::printf("  %-11s %-9s %-18s %6.0f %6.0f %6.1f s  %s\n", UpgradeKindName(state.kind),
                completed.c_str(), FuelText(state).c_str(), state.coins.median, state.kills.median,
                state.seconds.median, DescribeUpgrades(state.upgrades).c_str());
  }
  for (const std::string& failure : level.failures) std::printf("  FAIL: %s\n", failure.c_str());
}

nlohmann::ordered_json SpreadJson(const Spread& spread) {
  // Three decimals are kept by scaling, rounding and scaling back: 1.23456 becomes 1234.56, then
  // 1235, then 1.235.
  auto rounded = [](double value) { return std::round(value * 1000.0) / 1000.0; };
  return {{"min", rounded(spread.min)}, {"median", rounded(spread.median)}, {"max", rounded(spread.max)}};
}

nlohmann::ordered_json LevelJson(const LevelResult& level) {
  nlohmann::ordered_json states = nlohmann::ordered_json::array();
  for (const LevelStateResult& state : level.states) {
    // The positions are fixed: 0 is the fuel tank, 1 the gun, 2 the armor, 3 the transmission. A
    // change of order in Purchases would put the counts under the wrong keys without any error.
    const std::vector<int> bought = Purchases(state.upgrades);
    states.push_back({
        {"upgrades", UpgradeKindName(state.kind)},
        {"bought",
         {{"fuel_tank", bought[0]}, {"gun", bought[1]}, {"armor", bought[2]}, {"transmission", bought[3]}}},
        {"runs", state.runs.size()},
        {"completed", state.completed},
        {"fuel_left_at_gate", state.completed > 0 ? SpreadJson(state.fuelAtGate) : nullptr},
        {"coins", SpreadJson(state.coins)},
        {"kills", SpreadJson(state.kills)},
        {"sim_seconds", SpreadJson(state.seconds)},
    });
  }
  return {{"level", level.level},
          {"file", level.file},
          {"name", level.name},
          {"states", states},
          {"passed", level.failures.empty()},
          {"failures", level.failures}};
}

}  // namespace

// The options are bound by reference and filled during parsing, so `options` must live until the
// command line has been read. The parent `levels` is returned, not `check`.
CLI::App& AddLevelsCommand(CLI::App& parent, LevelsCheckOptions& options) {
  CLI::App* levels = parent.add_subcommand("levels", "Tools for the level files");
  levels->require_subcommand(1);
  CLI::App* check = levels->add_subcommand(
      "check",
      "Play every level with the steering bot with no upgrades, with what the campaign has bought by then, "
      "and "
      "with everything; fail when a level cannot be completed with everything or the first level needs an "
      "upgrade");
  check->add_option("--levels", options.levelsDir, "Folder of level files (default: the shipped levels)")
      ->type_name("DIR");
  // At least one run per state is required, so the medians have something to work on.
  check->add_option("--seeds", options.seeds, "Runs per level and upgrade state, seeds 1..N (default 3)")
      ->check(WholeNumberIn(1, 100));
  check->add_flag("--json", options.json, "Print one JSON object");
  return *levels;
}

int RunLevelsCheck(const LevelsCheckOptions& options) {
  // The folder is a setting of the whole process. It is set before the check starts, and the
  // closing line of the table reads it back through Folder().
  if (!options.levelsDir.empty()) content::LevelLibrary::SetFolder(options.levelsDir);
  LevelCheckOptions check;
  check.seeds = options.seeds;
  std::string error;
  std::vector<LevelResult> levels;
  {
    // The bar lives only in this block: its destructor clears the line on stderr before any table
    // or error is printed.
    ProgressBar bar("levels check");
    levels = CheckLevels(
        check, [&bar](int done, int total) { bar.Update(done, total); }, &error);
  }
  // An empty result means there was nothing to check, which is bad data and not a failed level.
  // The text "no levels" stands in when no reason was given.
  if (levels.empty()) {
    std::fprintf(stderr, "horde-highway: %s\n", error.empty() ? "no levels" : error.c_str());
    return exit_code::kBadData;
  }
  int failures = 0;
  // Failure messages are counted, not levels: one level with two messages makes the verdict "2
  // failed".
  for (const LevelResult& level : levels) failures += static_cast<int>(level.failures.size());
  if (options.json) {
    nlohmann::ordered_json report = {
        {"seeds", options.seeds}, {"levels", nlohmann::ordered_json::array()}, {"passed", failures == 0}};
    for (const LevelResult& level : levels) report["levels"].push_back(LevelJson(level));
    // A file name need not be UTF-8: its other bytes are shown as U+FFFD.
    std::printf("%s\n", report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
  } else {
    for (const LevelResult& level : levels) PrintTable(level);
    const std::string verdict = failures == 0 ? "every level passes" : fmt::format("{} failed", failures);
    std::printf("%zu levels from %s, %d seeds each: %s\n", levels.size(),
                content::LevelLibrary::Folder().string().c_str(), options.seeds, verdict.c_str());
  }
  // The failures go to stderr in both forms, so with --json stdout still holds just the one
  // object.
  for (const LevelResult& level : levels)
    for (const std::string& failure : level.failures)
      std::fprintf(stderr, "horde-highway: %s\n", failure.c_str());
  return failures == 0 ? 0 : exit_code::kFailed;
}

}  // namespace app
