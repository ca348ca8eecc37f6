// `horde-highway replay FILE.hhr`: plays a recorded run again, in the window or headless, and with
// --verify says whether it came out the same.
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace app {

struct ReplayOptions {
  std::string file;
  bool headless = false;
  bool verify = false;
  bool json = false;
  std::string size = "540x960";
};

CLI::App& AddReplayCommand(CLI::App& parent, ReplayOptions& options);
/// 0 when played (and, with --verify, identical); 1 when --verify found a difference or the window
/// was closed before the end; 2 for a file that cannot be read or bad level files. Without a
/// window it plays headless.
int RunReplay(const ReplayOptions& options);

}  // namespace app
