// The bash completion script, written from the command line's own tree of subcommands and
// options, so that it lists what the program takes.
#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace app {

/// The words that the command tree alone does not know; none holds white space.
struct CompletionWords {
  std::vector<std::string> levels;    // offered for every option named --level
  std::vector<std::string> prefKeys;  // offered for the positional named key (prefs set)
};

/// A bash script that defines `complete -F _horde_highway <program name>`: it completes the
/// subcommands and options of each command, the choices of an option that has a set of them,
/// `words` where they belong, and file or folder names for the values named FILE or DIR. Hidden
/// commands and options are left out.
std::string BashCompletion(const CLI::App& program, const CompletionWords& words);

}  // namespace app
