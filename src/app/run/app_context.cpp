// Opening the data folder, the store and the analytics kit; reading the store without them.
#include "app/run/app_context.h"

#include <cstdio>
#include <vector>

#include "engine/log/log.h"
#include "engine/platform/analytics.h"
#include "engine/platform/data_folder.h"
#include "engine/prefs/file_prefs_backend.h"
#include "engine/prefs/open_preferences.h"
#include "game/core/PrefsCatalog.h"

namespace app {

AppContext OpenAppContext(const std::string& dataDirOption, std::chrono::milliseconds lockWait) {
  AppContext context;
  // Has to come before Path is asked for, or the folder would be resolved without the option.
  if (!dataDirOption.empty()) engine::DataFolder::SetOverride(dataDirOption);
  context.dataFolder = engine::DataFolder::Path();
  context.prefs = engine::OpenPreferences(context.dataFolder, &context.storeProblem, lockWait);
  // Analytics open only when the store is on disk; on a memory store the current kit is left as it
  // was. It is also left when InFolder gives none.
  if (!context.storeProblem.empty()) {
    std::fprintf(stderr,
                 "horde-highway: %s\nhorde-highway: running on a memory store; progress is not saved\n",
                 context.storeProblem.c_str());
  } else if (auto kit = engine::FileAnalytics::InFolder(context.dataFolder)) {
    engine::Analytics::SetCurrent(std::move(kit));
  }
  // Runs for the disk store and the memory store alike, before any caller can read a value.
  game::ReplaceInvalidValues(*context.prefs);
  return context;
}

std::unique_ptr<engine::Preferences> ReadStoredValues(const std::string& dataDirOption) {
  if (!dataDirOption.empty()) engine::DataFolder::SetOverride(dataDirOption);
  const std::filesystem::path folder = engine::DataFolder::Path();
  engine::PrefEntries entries;
  // With no folder the entries stay empty, and the store below is built from nothing.
  if (!folder.empty()) {
    const std::filesystem::path file = folder / engine::FilePrefsBackend::kFileName;
    std::vector<std::string> dropped;
    std::string problem;
    // An unusable file is logged and not fatal: the function still goes on to return a store.
    if (engine::ReadPrefsFile(file, &entries, &dropped, &problem) == engine::PrefsFileState::kUnusable)
      engine::Log().error("preferences: {} is unusable ({}); it is left as it is and reads as the defaults",
                          file.string(), problem);
    for (const std::string& entry : dropped)
      engine::Log().warn("preferences: {}: {}; left out, so it reads as its default", file.string(), entry);
  }
  // The store works on the entries in memory, so the replacements made next never reach the file.
  auto store = std::make_unique<engine::Preferences>(std::make_unique<engine::MemoryPrefsBackend>(entries));
  game::ReplaceInvalidValues(*store);
  return store;
}

}  // namespace app
