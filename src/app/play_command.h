// `horde-highway play`: the window when there is a display, otherwise a headless run with the bot.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

namespace app {

struct PlayOptions {
  bool headless = false;
  bool json = false;
  std::string bot = "steer";
  int level = 0;  // 0: play the stored level
  uint32_t seed = 1;
  float maxSeconds = 300.0f;
};

CLI::App& AddPlayCommand(CLI::App& parent, PlayOptions& options);
int RunPlay(const std::string& dataDir, const PlayOptions& options);

}  // namespace app
