// `horde-highway validate`: checks every level file and estimates its fuel budget.
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace app {

struct ValidateOptions {
  std::string levelsDir;  // empty: the shipped levels
  bool json = false;
};

CLI::App& AddValidateCommand(CLI::App& parent, ValidateOptions& options);
/// 0 when every level reads, 2 with the first error otherwise.
int RunValidate(const ValidateOptions& options);

}  // namespace app
