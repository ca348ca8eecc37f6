// `horde-highway report balance`: the balance report as one HTML page.
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace app {

struct ReportOptions {
  int runs = 20;  // campaigns
  std::string out;
};

/// Adds `report` with its subcommand `balance`.
CLI::App& AddReportCommand(CLI::App& parent, ReportOptions& options);
/// 0 when the page is written; 1 when it cannot be written; 2 for level files that cannot be read.
int RunBalanceReport(const ReportOptions& options);

}  // namespace app
