// `horde-highway campaign`: the campaign headless, one line per run and a summary.
#pragma once

#include <string>

#include "app/balance/campaign.h"

namespace CLI {
class App;
}

namespace app {

struct CampaignCommandOptions {
  CampaignOptions campaign;
  bool json = false;
};

CLI::App& AddCampaignCommand(CLI::App& parent, CampaignCommandOptions& options);
/// 0 when the goal is reached with the books balanced; 1 at a books mismatch; 2 for bad level
/// files; 3 when the runs ran out (or one timed out) before the goal.
int RunCampaign(const std::string& dataDir, const CampaignCommandOptions& options);

}  // namespace app
