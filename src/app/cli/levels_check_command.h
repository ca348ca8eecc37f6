// `horde-highway levels check`: the level checker on the shipped levels or a folder of them.
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace app {

struct LevelsCheckOptions {
  std::string levelsDir;  // empty: the shipped levels
  int seeds = 3;
  bool json = false;
};

/// Adds `levels` with its subcommand `check`.
CLI::App& AddLevelsCommand(CLI::App& parent, LevelsCheckOptions& options);
/// 0 when every level passes, 1 when one fails (each failure printed), 2 for level files that
/// cannot be read.
int RunLevelsCheck(const LevelsCheckOptions& options);

}  // namespace app
