// The campaign command: its options, the printing of the runs, and the exit code.
#include "app/cli/campaign_command.h"
#include "app/cli/number_range.h"

#include <CLI/CLI.hpp>

#include <cstdio>

#include "app/cli/exit_codes.h"
#include "app/run/app_context.h"
#include "content/LevelLibrary.h"
#include "content/Scenes.h"
#include "engine/core/engine.h"
#include "game/core/Data.h"

namespace app {

CLI::App& AddCampaignCommand(CLI::App& parent, CampaignCommandOptions& options) {
  CLI::App* command = parent.add_subcommand(
      "campaign", "Play the levels headless with a bot that buys, drives and opens chests through the UI");
  command->add_option("--runs", options.campaign.runs, "At most this many runs (default 40)")
      ->check(WholeNumberIn(1, 100000));
  command
      ->add_option("--until-level", options.campaign.untilLevel,
                   "Stop once this level number is stored (default 11: all ten levels done)")
      ->check(WholeNumberIn(2, game::kMaxLevel));
  command->add_option("--seed", options.campaign.seed, "Seed of the shared random generator (default 1)")
      ->check(SeedNumber());
  command->add_flag("--json", options.json, "One JSON object per run, and one for the summary");
  return *command;
}

// The checks after play run from the gravest down, and the first that fails decides the exit code:
// bad level files, unbalanced books, unsaved progress, then a missed goal.
int RunCampaign(const std::string& dataDir, const CampaignCommandOptions& options) {
  // Declared before the engine, so destroyed after it: the engine holds a plain pointer to these
  // prefs.
  AppContext context = OpenAppContext(dataDir);
  engine::Engine engine;
  engine.SetPrefs(context.prefs.get());
  content::RegisterScenes(engine);
  // Each run is printed and flushed as it finishes, so that a reader on a pipe can follow a long
  // campaign.
  const CampaignSummary summary = PlayCampaign(engine, options.campaign, [&](const CampaignRun& run) {
    std::printf("%s\n", options.json ? run.ToJson().c_str() : run.ToLine().c_str());
    std::fflush(stdout);
  });
  // RunCommandLine turns off the library's own logging, so the message has to be printed here. It
  // replaces the summary, which would say little without levels.
  if (!content::LevelLibrary::error().empty()) {
    std::fprintf(stderr, "horde-highway: %s\n", content::LevelLibrary::error().c_str());
    return exit_code::kBadData;
  }
  std::printf("%s\n", options.json ? summary.ToJson().c_str() : summary.ToLine().c_str());
  // Here the summary is already out; `stopped` tells why the campaign broke off.
  if (!summary.booksBalanced) {
    std::fprintf(stderr, "horde-highway: %s\n", summary.stopped.c_str());
    return exit_code::kFailed;
  }
  // As play does: a goal reached on a store that never reached the disk is no goal reached.
  if (!summary.saved) {
    std::fprintf(stderr, "horde-highway: the progress of the campaign could not be saved (%s)\n",
                 context.storeProblem.empty() ? "see the error above" : context.storeProblem.c_str());
    return exit_code::kNotSaved;
  }
  // Only a campaign that passed every check above can report its goal as reached.
  return summary.goalReached ? 0 : exit_code::kGoalNotReached;
}

}  // namespace app
