// Whole runs through the horde with the bot: zombies die under the car and by the guns, and every
// death pays exactly one coin of 10.
#include <gtest/gtest.h>

#include "app/run/headless_run.h"
#include "content/LevelLibrary.h"
#include "content/Scenes.h"
#include "engine/core/engine.h"
#include "engine/platform/analytics.h"
#include "engine/platform/data_folder.h"
#include "engine/prefs/preferences.h"
#include "game/core/GameManager.h"
#include "game/economy/Coin.h"
#include "support/temp_folder.h"

namespace {

// Plays one level headless at different stored gun levels and compares the run summaries. Run
// wipes the preferences and the static game and level state, then builds a new engine, so two runs
// in one test differ only in the gun level passed in.
class HordeRunTest : public ::testing::Test {
 protected:
  HordeRunTest() {
    engine::DataFolder::SetOverride(folder.Path());
    engine::Analytics::ResetForTests();
  }
  // The body runs before the members are destroyed, so the override is gone before the temporary
  // folder it points to.
  ~HordeRunTest() override { engine::DataFolder::ResetForTests(); }

  app::RunSummary Run(int level, int gunLevel) {
    game::GameManager::ResetForTests();
    content::LevelLibrary::ResetForTests();
    // Clears what the previous run stored, so the coin total starts afresh; the comparison of
    // coinTotal with coinsCollected depends on it.
    prefs.DeleteAll();
    prefs.SetInt("Level", level);
    // The tests pass -1 for no guns, 0 for one gun and 1 for the stronger armed run.
    prefs.SetInt("GunIdx", gunLevel);
    engine::Engine engine;
    engine.SetPrefs(&prefs);
    content::RegisterScenes(engine);
    app::RunOptions options;
    options.maxSeconds = 120.0f;
    return app::RunHeadless(engine, options);
  }

  test::TempFolder folder;
  engine::Preferences prefs;
};

TEST_F(HordeRunTest, EveryKillPaysTenCoinsAndTheGunsKillMore) {
  for (int level : {1, 2}) {
    const app::RunSummary unarmed = Run(level, -1);
    ASSERT_TRUE(content::LevelLibrary::error().empty()) << content::LevelLibrary::error();
    EXPECT_GT(unarmed.zombiesKilled, 0) << unarmed.ToLine();
    EXPECT_EQ(unarmed.coinsCollected, game::Coin::kValue * unarmed.zombiesKilled) << unarmed.ToLine();

    const app::RunSummary armed = Run(level, 1);
    EXPECT_GT(armed.zombiesKilled, unarmed.zombiesKilled) << armed.ToLine();
    EXPECT_EQ(armed.coinsCollected, game::Coin::kValue * armed.zombiesKilled) << armed.ToLine();
    EXPECT_EQ(armed.coinTotal, armed.coinsCollected) << "every coin reached the stored total";
  }
}

TEST_F(HordeRunTest, OneGunAlsoKills) {
  const app::RunSummary unarmed = Run(1, -1);
  const app::RunSummary oneGun = Run(1, 0);
  EXPECT_GT(oneGun.zombiesKilled, unarmed.zombiesKilled) << oneGun.ToLine();
  EXPECT_EQ(oneGun.coinsCollected, game::Coin::kValue * oneGun.zombiesKilled);
}

}  // namespace
