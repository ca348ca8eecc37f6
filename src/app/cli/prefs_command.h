// `horde-highway prefs show|set|reset`: the stored game values from the command line.
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace app {

struct PrefsOptions {
  bool json = false;
  std::string key;
  std::string value;
  /// How long set and reset wait for another process to let go of the data folder.
  float waitSeconds = 5.0f;
};

/// Adds the prefs subcommands; `dataDir` is read when they run.
CLI::App& AddPrefsCommand(CLI::App& parent, PrefsOptions& options);

int RunPrefsShow(const std::string& dataDir, const PrefsOptions& options);
int RunPrefsSet(const std::string& dataDir, const PrefsOptions& options);
int RunPrefsReset(const std::string& dataDir, const PrefsOptions& options);

}  // namespace app
