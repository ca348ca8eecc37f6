// Opens the preferences store of a data folder, falling back to memory when it cannot be used.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/preferences.h"

namespace engine {

/// The store on `dataFolder`/prefs.json, creating the folder if needed, and holding the folder's
/// lock (see FolderLock) for as long as the store lives, so that two processes never write the
/// file at once; another holder is waited for up to `lockWait`. When the folder is empty, cannot
/// be created or written, or stays locked, returns a memory store instead that stands in for it
/// (holding what a readable prefs.json holds, so the session starts from the saved progress;
/// nothing is written) and sets `error`. On success `error` is cleared.
std::unique_ptr<Preferences> OpenPreferences(const std::filesystem::path& dataFolder, std::string* error,
                                             std::chrono::milliseconds lockWait = {});

}  // namespace engine
