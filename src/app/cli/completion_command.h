// `horde-highway completion bash`: prints the shell completion script for this program.
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace app {

struct CompletionOptions {
  std::string shell;
};

CLI::App& AddCompletionCommand(CLI::App& parent, CompletionOptions& options);
/// Prints the script for the whole of `program`, with the shipped levels' numbers and the keys of
/// the stored values; exit_code::kBadData when the level files cannot be read.
int RunCompletion(const CLI::App& program, const CompletionOptions& options);

}  // namespace app
