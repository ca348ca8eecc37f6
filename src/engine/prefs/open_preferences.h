// Opens the preferences store of a data folder, falling back to memory when it cannot be written.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/preferences.h"

namespace engine {

/// The store on `dataFolder`/prefs.json, creating the folder if needed. When the folder is empty,
/// cannot be created or cannot be written, returns a memory store instead (holding what a
/// readable prefs.json holds, so the session starts from the saved progress; nothing is written)
/// and sets `error`. On success `error` is cleared.
std::unique_ptr<Preferences> OpenPreferences(const std::filesystem::path& dataFolder, std::string* error);

}  // namespace engine
