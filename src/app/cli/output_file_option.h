// The options that name a file for the program to write: report balance --out, screenshot --out,
// play --record.
#pragma once

#include <string>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace app {

/// Adds `name` (a file to write) to `command`. A name where a device, a FIFO, a socket or a folder
/// stands is refused as the command line is read, before any work is done.
CLI::Option* AddOutputFileOption(CLI::App& command, const std::string& name, std::string& file,
                                 const std::string& help);

}  // namespace app
