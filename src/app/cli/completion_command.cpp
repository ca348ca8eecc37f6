// The completion command: the words the command tree does not hold come from the level files
// and the stored-values table, so the script stays true as either grows.
#include "app/cli/completion_command.h"

#include <CLI/CLI.hpp>

#include <cstdio>

#include "app/cli/bash_completion.h"
#include "app/cli/exit_codes.h"
#include "content/LevelLibrary.h"
#include "game/core/PrefsCatalog.h"

namespace app {

CLI::App& AddCompletionCommand(CLI::App& parent, CompletionOptions& options) {
  CLI::App* command = parent.add_subcommand(
      "completion", "Print the completion script for a shell (the package installs the one for bash)");
  command->add_option("shell", options.shell, "The shell: bash")->required()->check(CLI::IsMember({"bash"}));
  return *command;
}

int RunCompletion(const CLI::App& program, const CompletionOptions&) {
  if (!content::LevelLibrary::LoadAll()) {
    std::fprintf(stderr, "horde-highway: %s\n", content::LevelLibrary::error().c_str());
    return exit_code::kBadData;
  }
  CompletionWords words;
  for (size_t level = 1; level <= content::LevelLibrary::levels().size(); ++level)
    words.levels.push_back(std::to_string(level));
  for (const auto& entry : game::KnownPrefKeys()) words.prefKeys.push_back(entry.key);
  std::fputs(BashCompletion(program, words).c_str(), stdout);
  return 0;
}

}  // namespace app
