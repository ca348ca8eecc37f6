// What every command of the executable shares: the data folder, the store, the analytics kit.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/preferences.h"

namespace app {

/// The game's short name: its folders under the user's data home and under the installation's
/// share folder.
inline constexpr const char* kProgramName = "horde-highway";

struct AppContext {
  std::filesystem::path dataFolder;
  std::unique_ptr<engine::Preferences> prefs;
  /// Empty when the store is on disk; otherwise why it runs in memory.
  std::string storeProblem;
};

/// Resolves the data folder (honouring --data-dir), opens the store with the folder's lock
/// (waiting up to `lockWait` for another game to let go) and the analytics kit, and replaces
/// stored values that the game cannot use by their defaults. A folder that cannot be used, or
/// stays locked, gives a memory store and a printed warning.
AppContext OpenAppContext(const std::string& dataDirOption, std::chrono::milliseconds lockWait = {});

/// For a command that only reads: the stored values as a game would start from them, in memory.
/// The data folder's store is read, but never locked, waited for, moved aside or written, and no
/// folder is made. Values the game cannot use read as their defaults, with a logged warning; so
/// does the whole store when it cannot be read.
std::unique_ptr<engine::Preferences> ReadStoredValues(const std::string& dataDirOption);

}  // namespace app
