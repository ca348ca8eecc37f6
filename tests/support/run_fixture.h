// Whole headless runs with the bot, each started like a fresh process, on a memory store and a
// throw-away data folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/run/headless_run.h"
#include "content/LevelLibrary.h"
#include "content/Scenes.h"
#include "engine/core/engine.h"
#include "engine/platform/analytics.h"
#include "engine/platform/audio.h"
#include "engine/platform/data_folder.h"
#include "engine/prefs/preferences.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelData.h"
#include "support/temp_folder.h"

namespace test {

class RunFixture : public ::testing::Test {
 protected:
  RunFixture() {
    engine::DataFolder::SetOverride(folder.Path());
    engine::Analytics::ResetForTests();
    engine::Audio::ResetForTests();
    game::GameManager::ResetForTests();
    content::LevelLibrary::ResetForTests();
  }
  ~RunFixture() override {
    content::LevelLibrary::SetFolder({});
    engine::Audio::ResetForTests();
    engine::DataFolder::ResetForTests();
  }

  /// One run of level 1 (or the stored level). `afterFrame` is called after every frame with the
  /// engine and the count of frames so far.
  app::RunSummary Run(app::BotKind bot, uint32_t seed = 1,
                      const std::function<void(engine::Engine&, int frame)>& afterFrame = {}) {
    game::GameManager::ResetForTests();
    content::LevelLibrary::ResetForTests();
    engine::Engine engine;
    engine.SetPrefs(&prefs);
    content::RegisterScenes(engine);
    app::RunOptions options;
    options.bot = bot;
    options.seed = seed;
    options.maxSeconds = 120.0f;
    int frame = 0;
    if (afterFrame) options.afterFrame = [&](float) { afterFrame(engine, ++frame); };
    return app::RunHeadless(engine, options);
  }

  /// The first `count` shipped levels in a folder of their own, which the level library then reads.
  std::filesystem::path FirstShippedLevels(int count) {
    const std::filesystem::path levels = folder.Path() / "first-levels";
    std::filesystem::create_directories(levels);
    for (int n = 1; n <= count; ++n) {
      const std::string name = (n < 10 ? "0" : "") + std::to_string(n) + ".json";
      std::filesystem::copy_file(game::DefaultLevelFolder() / name, levels / name);
    }
    content::LevelLibrary::SetFolder(levels);
    return levels;
  }

  TempFolder folder;
  engine::Preferences prefs;
};

}  // namespace test
