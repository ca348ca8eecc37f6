// The --size option, checked by the window backend's own parser.

#include <CLI/CLI.hpp>

#include "app/cli/window_size_option.h"
#include "app/run/window_play.h"

namespace app {

void AddWindowSizeOption(CLI::App& command, std::string& size, const char* help) {
  const CLI::Validator windowSize(
      [](std::string& text) -> std::string {
        int w = 0, h = 0;
        if (!HasWindowBackend()) return {};  // the option is ignored without a window
        return ParseSize(text, w, h) ? std::string() : "expected WIDTHxHEIGHT, for example 540x960";
      },
      "WxH");
  command.add_option("--size", size, help)->check(windowSize);
}

}  // namespace app
