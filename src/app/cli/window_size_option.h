// The --size option of the commands that open a window or take pictures.
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace app {

/// Adds --size WIDTHxHEIGHT (whole numbers in 1..16384) to `command`; a build without a window
/// takes and ignores it.
void AddWindowSizeOption(CLI::App& command, std::string& size, const char* help);

}  // namespace app
