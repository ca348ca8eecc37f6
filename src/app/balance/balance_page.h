// The balance report as one self-contained HTML page: four charts drawn as inline SVG, each with
// its axes and units, a one-line reading and a small table of the numbers behind it.
#pragma once

#include <string>

#include "app/balance/balance_data.h"

namespace app {

std::string BalancePage(const BalanceData& data);

}  // namespace app
