// The program's commands as its --help pages list them, walked from the top: each command path
// with its subcommands and option names. Tests hold the man page and the completion to it.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "support/command_runner.h"

namespace test {

struct HelpPage {
  std::vector<std::string> path;  // the subcommands leading to it; empty for the program
  std::vector<std::string> subcommands;
  std::vector<std::string> options;  // every name: -h, --help, --level, ...
};

/// The names in a help page's sections: "  -h,--help   Print..." gives -h and --help under
/// "Options:", "  play   Play..." gives play under "Subcommands:".
inline HelpPage ReadHelpPage(const std::vector<std::string>& path) {
  std::vector<std::string> args = path;
  args.push_back("--help");
  const CommandOutcome help = RunCommand(args);
  HelpPage page{path, {}, {}};
  std::istringstream lines(help.out);
  std::string line, section;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == ':' && line[0] != ' ') section = line;
    if (line.size() < 3 || line.compare(0, 2, "  ") != 0 || line[2] == ' ') continue;
    const std::string first = line.substr(2, line.find(' ', 2) - 2);
    if (section == "Subcommands:") page.subcommands.push_back(first);
    if (section != "Options:") continue;
    std::istringstream names(first);
    for (std::string name; std::getline(names, name, ',');) page.options.push_back(name);
  }
  return page;
}

/// Every command's page, the program's first, depth first in the help's order.
inline std::vector<HelpPage> ReadCommandTree() {
  std::vector<HelpPage> pages = {ReadHelpPage({})};
  for (size_t i = 0; i < pages.size(); ++i) {
    std::vector<HelpPage> below;
    for (const auto& sub : pages[i].subcommands) {
      std::vector<std::string> path = pages[i].path;
      path.push_back(sub);
      below.push_back(ReadHelpPage(path));
    }
    pages.insert(pages.begin() + static_cast<long>(i) + 1, below.begin(), below.end());
  }
  return pages;
}

}  // namespace test
