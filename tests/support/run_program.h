// Runs another program (bash, cmake, git, man) in a child process, with its output captured, in
// a given folder and with a few more environment variables.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/child_process.h"

namespace test {

inline ChildResult RunProgram(const std::vector<std::string>& args, const std::filesystem::path& folder = {},
                              const std::vector<std::pair<std::string, std::string>>& env = {}) {
  return RunInChild([&] {
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) return 126;
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    return 127;
  });
}

/// The lines of `text`, empty ones left out.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace test
