// `horde-highway demo controllers`: the touch-controller kit, one small scene per controller, in
// the window, headless with a scripted pointer, or as one picture per controller.
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace app {

struct DemoOptions {
  bool headless = false;
  bool json = false;
  /// A folder for one picture per controller (offscreen, scripted); empty: none.
  std::string screenshots;
  std::string size = "540x960";
};

CLI::App& AddDemoCommand(CLI::App& parent, DemoOptions& options);
/// 0 when shown or run; exit_code::kNoWindow when pictures were asked for without a window, 1 when one
/// could not be written. Runs on a store in memory: the saved progress is never touched.
int RunDemo(const DemoOptions& options);

}  // namespace app
