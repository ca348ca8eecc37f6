// The coin counters of the home screen, the HUD and the chest room show every total up to
// 9,999,999 on one line inside their pill; the widest is 999,999, "1000.00K".
#include <gtest/gtest.h>

#if HORDE_HAS_WINDOW

#include "engine/ui/text.h"
#include "game/core/PanelManager.h"
#include "game/ui/ChestPanel.h"
#include "game/util/A.h"
#include "support/game_fixture.h"
#include "support/screen_layout.h"

namespace {

using game::GameManager;

class CoinCounterTest : public test::GameFixture {
 protected:
  /// The problems of the shown counters' texts with `total` on them: the game manager's count,
  /// and the stored total that the chest room shows.
  std::vector<std::string> WithTotal(int total) {
    GameManager::Coin = total;
    prefs.SetInt("Coin", total);
    if (auto* room = engine.scene().FindObjectOfType<game::ChestPanel>()) room->SetDefault();
    Frames(2);
    std::vector<std::string> problems;
    for (const std::string& problem : layout.Problems(engine))
      if (problem.find("CoinCounter") != std::string::npos) problems.push_back(problem);
    return problems;
  }

  test::ScreenLayout layout;
};

TEST_F(CoinCounterTest, EveryTotalUpToTenMillionFitsTheCountersOnOneLine) {
  ASSERT_TRUE(layout.loaded()) << layout.error();
  ASSERT_EQ(game::A::AbbreviateNumber(999999.0f), "1000.00K") << "the widest text of a total";
  const int totals[] = {0, 12345, 99999, 999999, 1234567, 9999999};
  LoadGame();
  Frames(60);
  auto check = [&](const char* screen) {
    for (int total : totals)
      for (const std::string& problem : WithTotal(total))
        ADD_FAILURE() << screen << ", " << total << ": " << problem;
  };
  check("home");
  Tap(*engine.scene().Find("PlayButton"));
  Frames(90);
  ASSERT_TRUE(GameManager::IsPlaying());
  check("hud");
  Manager().panelManager->ChangeState(game::Panels::HUDPanel, false, 0.0f);
  Manager().panelManager->ChangeState(game::Panels::ChestPanel, true, 0.0f);
  Frames(3);
  check("chest room");
}

}  // namespace

#else
TEST(CoinCounterTest, NeedsTheWindowBackend) {
  GTEST_SKIP() << "built without the window backend";
}
#endif
