// Output file options: only a regular file, or a new one, is ever written.
#include "app/cli/output_file_option.h"

#include <CLI/CLI.hpp>

#include "engine/platform/file_io.h"

namespace app {

CLI::Option* AddOutputFileOption(CLI::App& command, const std::string& name, std::string& file,
                                 const std::string& help) {
  const CLI::Validator regularOrNew(
      [](std::string& path) -> std::string {
        if (path.empty()) return "the file name is empty";
        std::string kind;
        return engine::IsRegularOrMissing(path, &kind) ? std::string() : path + " " + kind;
      },
      "");
  return command.add_option(name, file, help)->check(regularOrNew)->type_name("FILE");
}

}  // namespace app
