// Opening the data folder, the store and the analytics kit.
#include "app/run/app_context.h"

#include <cstdio>

#include "engine/platform/analytics.h"
#include "engine/platform/data_folder.h"
#include "engine/prefs/open_preferences.h"
#include "game/core/PrefsCatalog.h"

namespace app {

AppContext OpenAppContext(const std::string& dataDirOption, std::chrono::milliseconds lockWait) {
  AppContext context;
  if (!dataDirOption.empty()) engine::DataFolder::SetOverride(dataDirOption);
  context.dataFolder = engine::DataFolder::Path();
  context.prefs = engine::OpenPreferences(context.dataFolder, &context.storeProblem, lockWait);
  if (!context.storeProblem.empty()) {
    std::fprintf(stderr,
                 "horde-highway: %s\nhorde-highway: running on a memory store; progress is not saved\n",
                 context.storeProblem.c_str());
  } else if (auto kit = engine::FileAnalytics::InFolder(context.dataFolder)) {
    engine::Analytics::SetCurrent(std::move(kit));
  }
  game::ReplaceInvalidValues(*context.prefs);
  return context;
}

}  // namespace app
