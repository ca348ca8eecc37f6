// `horde-highway play`: the window when there is one, otherwise a headless run.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

namespace app {

struct PlayOptions {
  bool headless = false;
  bool json = false;
  uint32_t seed = 1;
  float maxSeconds = 3.0f;
};

CLI::App& AddPlayCommand(CLI::App& parent, PlayOptions& options);
int RunPlay(const std::string& dataDir, const PlayOptions& options);

}  // namespace app
