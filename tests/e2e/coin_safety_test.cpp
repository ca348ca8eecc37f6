// No coin lost or counted twice, whatever the order of coin counts, the pay-out, a reload (the R
// key) and the end of the session (the window closed): the stored total is checked after each.
#include <gtest/gtest.h>

#include <string>

#include "app/run/session_end.h"
#include "engine/ui/text.h"
#include "game/core/PanelManager.h"
#include "game/economy/CoinManager.h"
#include "game/ui/ChestPanel.h"
#include "game/ui/ChestUI.h"
#include "game/ui/LevelCompletePanel.h"
#include "game/ui/Prize.h"
#include "game/util/A.h"
#include "support/game_fixture.h"

using game::CoinManager;
using game::GameManager;
using game::GameState;
using game::Panels;
namespace A = game::A;

namespace {

// Drives the loaded game frame by frame: Load sets a known total, a test starts coin counts or a
// pay-out and lets a chosen time pass, then compares the stored total with a sum worked out by
// hand. The wallet's static state is reset before and after each test.
class CoinSafetyTest : public test::GameFixture {
 protected:
  CoinSafetyTest() { CoinManager::ResetForTests(); }
  ~CoinSafetyTest() override { CoinManager::ResetForTests(); }

  // The total goes into the store before the scene loads, so that the scene starts from it. Tests
  // call this again inside a loop to begin each case afresh.
  void Load(int coins) {
    prefs.SetInt("Coin", coins);
    LoadGame();
    Frames(2);
  }
  // A missing key reads as -1, so it can't be mistaken for a total of zero.
  int Stored() { return prefs.GetInt("Coin", -1); }
  CoinManager& Wallet() { return *Manager().coinManager; }
  game::LevelCompletePanel& Screen() {
    return *Manager().panelManager->levelCompletePanel->GetComponent<game::LevelCompletePanel>();
  }
  // Adding 0.5 rounds to the nearest frame. The cast alone would cut a quotient such as 101.9999
  // down to 101 frames.
  void Wait(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
  /// The level-complete card after level 1 with `tally` won; returns when continue was pressed.
  void PressContinueWith(int tally) {
    if (tally > 0) Wallet().UpdateCoin(tally, true, false);
    // Level already names the next level while the card for level 1 shows. No chest room comes in
    // between, as that follows every third level.
    GameManager::Level = 2;
    GameManager::gameState = GameState::Completed;
    Manager().panelManager->ChangeState(Panels::LevelCompletePanel, true, 0.0f);
    // Waits for the button for at most 120 frames, so a card that never shows it can't hang the
    // test.
    for (int i = 0; i < 120 && !Screen().replayButton->activeSelf(); ++i) Frames(1);
    Tap(*Screen().replayButton);
  }
};

TEST_F(CoinSafetyTest, ACoinLandingAroundThePayOutIsKeptBesideIt) {
  // When the coin lands, counted from the press: its 0.2-s count ends before the pay-out's save
  // (at 1.7 s), spans it, or starts after it.
  for (double landsAt : {0.5, 1.6, 1.9}) {
    Load(1000);
    PressContinueWith(40);
    Wait(landsAt);
    Manager().UpdateCoin(10);
    // The pay-out ends by loading the next scene. A change in this count marks that moment, and
    // the loop gives up after 300 frames.
    const int loads = engine.scenes().loadCount();
    for (int i = 0; i < 300 && engine.scenes().loadCount() == loads; ++i) Frames(1);
    // 1000 stored, 40 from the pay-out and 10 from the coin, whichever of the two is saved first.
    EXPECT_EQ(Stored(), 1050) << "a coin at " << landsAt << " s";
    EXPECT_EQ(GameManager::Coin, 1050) << "the next scene reads it";
  }
}

TEST_F(CoinSafetyTest, ACountAfterAWalletSaveCountsOnFromTheStoredTotal) {
  Load(1000);
  Wallet().UpdateCoin(100, false, true);
  // This count must start from the 1100 just saved. Starting from the 1000 loaded earlier would
  // lose the 100 and store 1010.
  Manager().UpdateCoin(10);
  Wait(0.5);
  EXPECT_EQ(GameManager::Coin, 1110);
  EXPECT_EQ(Stored(), 1110);
}

TEST_F(CoinSafetyTest, TheRKeyMidCountReloadsWithTheCoinStoredOnce) {
  Load(300);
  GameManager::gameState = GameState::Play;
  Manager().UpdateCoin(10);
  Manager().UpdateCoin(10);
  // Three frames are fewer than a 0.2-s count needs, so the key arrives with both coins still
  // being counted.
  Frames(3);
  const int loads = engine.scenes().loadCount();
  input.TapKey(engine::Key::R);
  Frames(1);
  ASSERT_EQ(engine.scenes().loadCount(), loads + 1);
  EXPECT_EQ(Stored(), 320);
  EXPECT_EQ(GameManager::Coin, 320);
  // Longer than a count takes, so one that had survived the reload would show up in the total.
  Wait(1.0);
  EXPECT_EQ(Stored(), 320) << "nothing counts it again";
}

TEST_F(CoinSafetyTest, TheSessionEndingMidCountOrMidPayOutStoresEveryCoinOnce) {
  const struct {
    const char* moment;
    double afterPress;  // < 0: no pay-out, a coin count in play instead
    int expected;
  } cases[] = {
      {"a coin count in play", -1.0, 510},
      {"the pay-out pressed, not yet saved", 0.5, 540},
      {"the pay-out saved, its count showing", 1.8, 540},
  };
  // Every case reloads with 500 coins: 10 from play make 510, the tally of 40 makes 540. The
  // pay-out saves at 1.7 s, so 0.5 s falls before it and 1.8 s after.
  for (auto c : cases) {
    Load(500);
    if (c.afterPress < 0.0) {
      GameManager::gameState = GameState::Play;
      Manager().UpdateCoin(10);
      Frames(2);
    } else {
      PressContinueWith(40);
      Wait(c.afterPress);
    }
    app::EndSession(engine);
    EXPECT_EQ(Stored(), c.expected) << c.moment;
    // A second end must find nothing left to add.
    app::EndSession(engine);
    EXPECT_EQ(Stored(), c.expected) << c.moment << ", ended twice";
  }
}

TEST_F(CoinSafetyTest, APrizeShownButNotYetCreditedIsStoredWhenTheSessionEnds) {
  Load(200);
  // Level 3 has just been finished, so the chest room opens instead of the card.
  GameManager::Level = 4;
  GameManager::gameState = GameState::Completed;
  Manager().panelManager->ChangeState(Panels::LevelCompletePanel, true, 0.0f);
  Frames(3);
  auto& room = *Manager().panelManager->chestPanel->GetComponent<game::ChestPanel>();
  ASSERT_TRUE(room.gameObject().activeInHierarchy());
  room.ChooseChest(0);
  Wait(0.6);
  room.ChooseChest(1);
  Wait(0.6);
  room.ChooseChest(2);
  // By now the chests have been open for about 3.7, 3.1 and 2.5 seconds, which puts the moment of
  // credit between the second and the third.
  Wait(2.5);  // chests 0 and 1 are credited to the tally; chest 2 shows, its credit is due later
  ASSERT_TRUE(room.chests[0]->credited());
  ASSERT_FALSE(room.chests[2]->credited());
  // The prizes are read from the chests, so the expected total follows whatever they gave.
  int prizes = 0;
  for (int i = 0; i < 3; ++i) prizes += room.chests[i]->prize()->GetComponent<game::Prize>()->coin;
  app::EndSession(engine);
  EXPECT_EQ(Stored(), 200 + prizes);
}

TEST_F(CoinSafetyTest, TheHudCounterKeepsOneFormatAsCoinsArrive) {
  Load(1234);
  Manager().panelManager->ChangeState(Panels::HUDPanel, true, 0.0f);
  GameManager::gameState = GameState::Play;
  Frames(2);
  engine::Text& counter = *Manager().CoinText;
  EXPECT_EQ(counter.text(), A::AbbreviateNumber(1234.0f));
  Manager().UpdateCoin(10);
  // Checks every frame of the count, as a wrong format could show only while the number is moving.
  // From 1234 to 1244 all values are above a thousand, so the K must stay throughout.
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    EXPECT_EQ(counter.text(), A::AbbreviateNumber(static_cast<float>(GameManager::Coin))) << "frame " << i;
    EXPECT_NE(counter.text().find('K'), std::string::npos) << counter.text();
  }
  EXPECT_EQ(GameManager::Coin, 1244);
}

}  // namespace
