// Opening the data folder, the store and the analytics kit.
#include "app/app_context.h"

#include <cstdio>

#include "engine/platform/analytics.h"
#include "engine/platform/data_folder.h"
#include "engine/prefs/open_preferences.h"

namespace app {

// Sets the folder override before the path is read, because the store and the analytics kit both
// open in that folder. A non-empty storeProblem is reported on stderr and leaves analytics unset;
// an empty kit also leaves the current one in place.
AppContext OpenAppContext(const std::string& dataDirOption) {
  AppContext context;
  if (!dataDirOption.empty()) engine::DataFolder::SetOverride(dataDirOption);
  context.dataFolder = engine::DataFolder::Path();
  context.prefs = engine::OpenPreferences(context.dataFolder, &context.storeProblem);
  if (!context.storeProblem.empty()) {
    std::fprintf(stderr,
                 "horde-highway: %s\nhorde-highway: running on a memory store; progress is not saved\n",
                 context.storeProblem.c_str());
  } else if (auto kit = engine::FileAnalytics::InFolder(context.dataFolder)) {
    engine::Analytics::SetCurrent(std::move(kit));
  }
  return context;
}

}  // namespace app
