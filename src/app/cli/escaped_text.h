// Text from a file, made safe to print on a terminal.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace app {

/// `text` with control characters (a terminal's escape codes among them), bytes that are not
/// UTF-8, backslashes and double quotes written as escapes ("\x1b", "\n", "\\", "\""); the rest as
/// it is.
inline std::string Escaped(std::string_view text) {
  const std::string quoted = fmt::format("{:?}", text);
  return quoted.substr(1, quoted.size() - 2);
}

}  // namespace app
