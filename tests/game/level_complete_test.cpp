// The level-complete screen: the level's coins, the pay-out of the tally with its waits, its jump
// and its count of at most 25 coins, the control that cannot pay twice, and the chest room that
// comes first after every third level.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/UiLayout.h"
#include "content/VehicleTemplates.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/PanelManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinMath.h"
#include "game/economy/UICoin.h"
#include "game/ui/ChestPanel.h"
#include "game/ui/ChestUI.h"
#include "game/ui/LevelCompletePanel.h"
#include "game/util/A.h"
#include "game/vehicle/EndGate.h"
#include "support/game_fixture.h"

using game::CoinManager;
using game::GameManager;
using game::GameState;
using game::LevelCompletePanel;
using game::Panels;
namespace A = game::A;

namespace {

// Runs the level-complete screen inside the loaded game and follows it frame by frame through its
// labels, the stored coin total and the count of scene loads. A pay-out test first calls Load,
// which writes the total before the game starts, then fills the wallet's tally, then calls
// Complete to show the panel and Continue to tap its button once it appears. A grown load count
// marks the move to the next level. CoinManager keeps state between tests, so it is reset on both
// sides of each one.
class LevelCompleteTest : public test::GameFixture {
 protected:
  LevelCompleteTest() { CoinManager::ResetForTests(); }
  ~LevelCompleteTest() override { CoinManager::ResetForTests(); }

  void Load(int coins) {
    prefs.SetInt("Coin", coins);
    LoadGame();
    Frames(2);
  }
  LevelCompletePanel& Screen() {
    return *Manager().panelManager->levelCompletePanel->GetComponent<LevelCompletePanel>();
  }
  CoinManager& Wallet() { return *Manager().coinManager; }
  // The default of -1 keeps a total that was never written apart from a stored total of 0.
  int Stored() { return prefs.GetInt("Coin", -1); }
  /// Shows the panel as the level `completed` has just been done; the level number is the next.
  void Complete(int completed) {
    GameManager::Level = completed + 1;
    GameManager::gameState = GameState::Completed;
    Manager().panelManager->ChangeState(Panels::LevelCompletePanel, true, 0.0f);
    Frames(1);
  }
  /// Frames until the continue button shows; then a tap on it.
  void Continue() {
    for (int i = 0; i < 120 && !Screen().replayButton->activeSelf(); ++i) Frames(1);
    ASSERT_TRUE(Screen().replayButton->activeSelf());
    Tap(*Screen().replayButton);
  }
  const std::vector<engine::AnalyticsEvent>& Events() {
    // The cast is to a reference, so it throws std::bad_cast if the current analytics is not the
    // in-memory one.
    return dynamic_cast<engine::MemoryAnalytics&>(engine::Analytics::Current()).Events();
  }
};

TEST_F(LevelCompleteTest, ThePayOutSavesAfterItsWaitsAndCountsAtMostTheLast25Coins) {
  const struct {
    // The pay is tally times multiplier. Above 25 the label jumps to the new total less 25 and
    // then counts by ones: 40 x 3 pays 120, so 1000 jumps to 1095 and steps from 1096 to 1120. The
    // full purse lists only five values for a pay of 10, because the total stops at 2147483647 and
    // only changes of the label are recorded.
    int tally, multiplier, total;
    std::vector<int> shown;  // the label's values once the pay-out is saved
  } cases[] = {
      {10, 1, 500, {501, 502, 503, 504, 505, 506, 507, 508, 509, 510}},
      // The jump to 1095 and the first step share a frame.
      {40, 3, 1000, {1096, 1097, 1098, 1099, 1100, 1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108,
                     1109, 1110, 1111, 1112, 1113, 1114, 1115, 1116, 1117, 1118, 1119, 1120}},
      {25, 1, 300, {301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312, 313,
                    314, 315, 316, 317, 318, 319, 320, 321, 322, 323, 324, 325}},  // jumps to the old total:
                                                                                   // no change shows
      {24, 1, 300, {301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312,
                    313, 314, 315, 316, 317, 318, 319, 320, 321, 322, 323, 324}},
      // A purse that fills up stays full, on the card as in the store.
      {10, 1, 2147483642, {2147483643, 2147483644, 2147483645, 2147483646, 2147483647}},
  };
  for (const auto& c : cases) {
    Load(c.total);
    Wallet().UpdateCoin(c.tally, true, false);
    Wallet().SetMultiplier(c.multiplier);
    Complete(1);
    Continue();
    const double pressed = engine.time().time() - kFrame;  // the release frame clicked
    const int loads = engine.scenes().loadCount();
    std::vector<int> shown;
    double savedAt = -1.0, lastStepAt = -1.0;
    while (engine.scenes().loadCount() == loads && engine.time().time() - pressed < 5.0) {
      const std::string before = Screen().totalCoinText->text();
      Frames(1);
      // Once the next scene has loaded, the label belongs to a new screen; reading it here would
      // add a step that the pay-out never showed.
      if (engine.scenes().loadCount() != loads) break;
      if (savedAt < 0.0 && Stored() != c.total) savedAt = engine.time().time();
      const std::string now = Screen().totalCoinText->text();
      if (now != before) {
        shown.push_back(std::stoi(now));
        lastStepAt = engine.time().time();
      }
    }
    EXPECT_EQ(shown, c.shown) << c.tally << " x " << c.multiplier;
    EXPECT_EQ(Stored(), game::AddCoins(c.total, c.tally * c.multiplier));
    // The save is due 0.2 + 1.5 = 1.7 s after the press and may come up to two frames late, since
    // it is only noticed at the end of a frame.
    EXPECT_GE(savedAt - pressed, 0.2 + 1.5 - 1e-6);
    EXPECT_LT(savedAt - pressed, 0.2 + 1.5 + 2 * kFrame + 1e-6);
    EXPECT_EQ(engine.scenes().loadCount(), loads + 1) << "the next level loads";
    EXPECT_GE(engine.time().time() - lastStepAt, 0.4 - 1e-6) << "0.4 s after the last step";
  }
}

TEST_F(LevelCompleteTest, AnEmptyTallyGoesOnAtOnceWithoutCoins) {
  Load(500);
  Complete(1);
  Continue();
  const int loads = engine.scenes().loadCount();
  EXPECT_EQ(GameManager::gameState, GameState::Completed);
  EXPECT_TRUE(engine.scene().FindObjectsOfType<game::UICoin>().empty()) << "no coins burst";
  Frames(1);
  EXPECT_EQ(engine.scenes().loadCount(), loads + 1) << "the next level loads one frame later";
  EXPECT_EQ(Stored(), 500);
}

TEST_F(LevelCompleteTest, TheControlPaysOnceHoweverOftenItIsPressed) {
  Load(500);
  Wallet().UpdateCoin(10, true, false);
  Complete(1);
  Continue();
  EXPECT_FALSE(Screen().replayButton->GetComponent<engine::Button>()->IsInteractable());
  Tap(*Screen().replayButton);
  // Earn is called directly as well, past the disabled button, so the method itself has to refuse
  // a second pay-out.
  Screen().Earn();
  for (int i = 0; i < 180 && Stored() == 500; ++i) Frames(1);
  // The wait above ends at the first save; these extra frames give a second pay-out time to show
  // in the total.
  Frames(10);
  EXPECT_EQ(Stored(), 510) << "one pay-out";
  EXPECT_EQ(engine.scene().FindObjectsOfType<game::UICoin>().size(), 15u) << "one burst";
}

TEST_F(LevelCompleteTest, TheLevelsCoinsAreWrittenAtTheFinishAndTheCompletionReported) {
  Load(0);
  if (!engine.scene().FindObjectOfType<game::EndGate>())
    engine.scene().Instantiate(content::FinishGateTemplate(), {0.0f, 0.0f, 300.0f}, glm::quat(1, 0, 0, 0));
  for (int coins : {0, 70, 1500}) {
    Manager().InGameCoin = coins;
    Manager().LevelComplete();
    EXPECT_EQ(Screen().levelCoinText->text(),
              fmt::format("+{}", A::AbbreviateNumber(static_cast<float>(coins))));
  }
  // The loop compares the label with the formatter's own output, so this literal is what pins the
  // format itself, on the last value, 1500.
  EXPECT_EQ(Screen().levelCoinText->text(), "+1.50K");
  Frames(1);
  int completions = 0;
  for (const auto& event : Events()) completions += event.name == "mission_completed";
  // LevelComplete ran three times above, yet the completion may be reported only once.
  EXPECT_EQ(completions, 1);
}

TEST_F(LevelCompleteTest, TheCardShowsTheNewTotalFromItsFirstFrame) {
  Load(500);
  Manager().UpdateCoin(10);  // the last coin of the level lands as the car passes the gate
  Manager().UpdateCoin(10);
  Complete(1);
  for (int i = 0; i < 30; ++i) {
    if (Screen().levelCompleteText->activeSelf()) {
      EXPECT_EQ(Screen().totalCoinText->text(), "520") << i;
    }
    Frames(1);
  }
  // Continue is never tapped here: coins collected through the manager reach the store without the
  // pay-out, 500 + 10 + 10 = 520, unlike a tally in the wallet, which is saved only after the tap.
  EXPECT_EQ(Stored(), 520);
}

TEST_F(LevelCompleteTest, AfterEveryThirdLevelTheChestRoomComesFirstAndItsPrizesArePaidOut) {
  const struct {
    int completed;
    bool room;
  } cases[] = {{1, false}, {2, false}, {3, true}, {4, false}, {6, true}, {9, true}};
  for (auto c : cases) EXPECT_EQ(LevelCompletePanel::ChestRoomAfter(c.completed), c.room) << c.completed;

  Load(200);
  Complete(3);
  engine::GameObject& room = *Manager().panelManager->chestPanel;
  Frames(1);
  ASSERT_TRUE(room.activeSelf()) << "the room shows first";
  EXPECT_FALSE(Screen().levelCompleteText->activeSelf());
  Frames(90);
  EXPECT_FALSE(Screen().replayButton->activeSelf()) << "the card waits for the room";

  auto& chests = *room.GetComponent<game::ChestPanel>();
  Tap(chests.chests[0]->gameObject());
  EXPECT_EQ(chests.keyCount(), 2);
  for (int i = 0; i < 240 && !chests.chests[0]->credited(); ++i) Frames(1);
  // The prize is not known beforehand, so it is read from the wallet once the chest has been
  // credited, and the later checks are relative to it. It must be above 0, or they would pass
  // without any prize being paid.
  const int prize = Wallet().LevelCoin();
  ASSERT_GT(prize, 0);
  chests.NoThanks();
  // This count serves twice: it must be unchanged after the room closes, and its growth later
  // marks the end of the pay-out.
  const int loads = engine.scenes().loadCount();
  Frames(2);
  EXPECT_FALSE(room.activeSelf()) << "leaving hides the room";
  EXPECT_EQ(engine.scenes().loadCount(), loads) << "and does not reload";
  // Two keys were still unspent when the room was left; leaving stores 0, so they do not carry
  // over.
  EXPECT_EQ(prefs.GetInt("Key", -1), 0);
  EXPECT_TRUE(Screen().levelCompleteText->activeSelf());
  EXPECT_TRUE(Screen().bonus->activeSelf());
  EXPECT_EQ(Screen().bonusText->text(), fmt::format("+{}", prize));

  Continue();
  for (int i = 0; i < 240 && engine.scenes().loadCount() == loads; ++i) Frames(1);
  EXPECT_EQ(Stored(), 200 + prize) << "the room's prizes reach the total";
}

}  // namespace
