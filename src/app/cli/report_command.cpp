// The report command: the campaigns behind a progress bar, then the page, written whole or not at all.
#include "app/cli/report_command.h"
#include "app/cli/number_range.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>

#include "app/balance/balance_data.h"
#include "app/balance/balance_page.h"
#include "app/cli/exit_codes.h"
#include "app/cli/output_file_option.h"
#include "app/cli/progress_bar.h"
#include "engine/platform/file_io.h"

namespace app {

// Plays many campaigns and turns the collected figures into one HTML page. AddReportCommand fills
// ReportOptions while the command line is parsed, and RunBalanceReport then works in three steps:
// probe the output folder, collect the data behind a progress bar, write the page. Each step that
// fails ends the run with its own message, and a success prints one line of totals.
CLI::App& AddReportCommand(CLI::App& parent, ReportOptions& options) {
  CLI::App* report = parent.add_subcommand("report", "Reports made by playing the game headless");
  // `report` on its own is a usage error; it has to be followed by a subcommand.
  report->require_subcommand(1);
  CLI::App* balance = report->add_subcommand(
      "balance",
      "Play the campaign many times with different seeds and write one HTML page of charts: coins per level "
      "against upgrade prices, fuel margins, runs per level and time per level");
  balance->add_option("--runs", options.runs, "Campaigns to play, seeds 1..N (default 20)")
      ->check(WholeNumberIn(1, 10000));
  AddOutputFileOption(*balance, "--out", options.out, "The HTML file to write")->required();
  return *report;
}

int RunBalanceReport(const ReportOptions& options) {
  // A page that could not be written is found out before the campaigns, not after them.
  const std::filesystem::path folder = std::filesystem::path(options.out).parent_path();
  std::string error;
  // A bare file name has an empty parent path, so "page.html" probes "." while "out/page.html"
  // probes "out".
  if (!engine::ProbeWritable(folder.empty() ? "." : folder, &error)) {
    std::fprintf(stderr, "horde-highway: cannot write %s: %s\n", options.out.c_str(), error.c_str());
    return exit_code::kFailed;
  }
  BalanceOptions balance;
  balance.campaigns = options.runs;
  std::optional<BalanceData> data;
  {
    // The bar lives only in this block, so it is gone before the error or the closing line is
    // printed; `data` is declared outside to outlast it.
    ProgressBar bar("campaigns");
    data = CollectBalance(
        balance,
        [&bar](BalanceStage stage, int done, int total) {
          bar.SetLabel(stage == BalanceStage::kCampaigns ? "campaigns" : "level runs");
          bar.Update(done, total);
        },
        &error);
  }
  if (!data) {
    std::fprintf(stderr, "horde-highway: %s\n", error.c_str());
    return exit_code::kBadData;
  }
  if (!engine::WriteFileAtomically(options.out, BalancePage(*data), &error)) {
    std::fprintf(stderr, "horde-highway: cannot write %s: %s\n", options.out.c_str(), error.c_str());
    return exit_code::kFailed;
  }
  std::printf("%s: %d campaigns, %d finished all %zu levels\n", options.out.c_str(), data->campaigns,
              data->finishedAll, data->levels.size());
  return 0;
}

}  // namespace app
