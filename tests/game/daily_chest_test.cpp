// The daily chest: its button shows on a date later than the last chest's; the room it opens has
// three keys and no more, and what the chests hold is in the total after it; the same date, or a
// clock set back, brings no second chest; without a calendar there is none.
#include <gtest/gtest.h>

#include "content/UiLayout.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/Calendar.h"
#include "game/economy/CoinManager.h"
#include "game/ui/ChestPanel.h"
#include "game/ui/ChestUI.h"
#include "game/ui/Prize.h"
#include "support/game_fixture.h"

namespace {

using game::Calendar;
using game::GameManager;

class DailyChestTest : public test::GameFixture {
 protected:
  DailyChestTest() {
    Calendar::ResetForTests();
    game::CoinManager::ResetForTests();
  }
  ~DailyChestTest() override { Calendar::ResetForTests(); }

  /// The home screen on `date` (0: no calendar); whether the daily chest's button shows.
  bool OfferedOn(int date) {
    if (date > 0)
      Calendar::SetToday(date);
    else
      Calendar::ResetForTests();
    LoadGame();
    Frames(60);
    engine::GameObject* button = engine.scene().Find("DailyChestButton");
    return button && button->activeInHierarchy();
  }
  game::ChestPanel& Room() { return *engine.scene().FindObjectOfType<game::ChestPanel>(true); }
};

TEST_F(DailyChestTest, OnceADayThreeFreeKeysAndTheChestsPayIntoTheTotal) {
  prefs.SetInt("Coin", 500);
  EXPECT_FALSE(OfferedOn(20270103)) << "not before the first level is done";
  prefs.SetInt("Level", 2);
  ASSERT_TRUE(OfferedOn(20270103));
  Tap(*engine.scene().Find("DailyChestButton"));
  EXPECT_EQ(prefs.GetInt("DailyChestDate"), 20270103) << "claimed as the room opens";
  Frames(5);
  ASSERT_NE(engine.scene().Find("ChestPanel"), nullptr);
  EXPECT_EQ(Room().keyCount(), 3);

  int won = 0;
  const int loads = engine.scenes().loadCount();
  for (int chest = 0; chest < 3; ++chest) {
    Room().ChooseChest(chest);
    Frames(40);
  }
  Frames(200);  // every prize shows and is credited
  for (int chest = 0; chest < 3; ++chest)
    if (auto* prize = Room().chests[chest]->prize()->GetComponent<game::Prize>()) won += prize->coin;
  EXPECT_GT(won, 0);
  EXPECT_EQ(engine.scene().Find(content::kExtraKeysButtonName), nullptr) << "no more keys are offered";
  engine::GameObject* leave = engine.scene().Find(content::kNoThanksButtonName);
  ASSERT_NE(leave, nullptr);
  Tap(*leave);
  Frames(5);
  EXPECT_EQ(engine.scenes().loadCount(), loads + 1) << "back to the home screen";
  EXPECT_EQ(prefs.GetInt("Coin"), 500 + won);

  Frames(60);
  engine::GameObject* button = engine.scene().Find("DailyChestButton");
  EXPECT_FALSE(button && button->activeInHierarchy()) << "one chest a day";
}

TEST_F(DailyChestTest, OnlyALaterDateBringsTheNextChest) {
  prefs.SetInt("Level", 5);
  prefs.SetInt("DailyChestDate", 20270103);
  const struct {
    int date;
    bool offered;
  } days[] = {{20270103, false}, {20270102, false}, {20261231, false}, {20270104, true}, {0, false}};
  for (auto [date, offered] : days) EXPECT_EQ(OfferedOn(date), offered) << date;
  // The clock set back after a claim: the stored date stays, and so does the rule.
  Calendar::SetToday(20270104);
  ASSERT_TRUE(OfferedOn(20270104));
  Tap(*engine.scene().Find("DailyChestButton"));
  EXPECT_EQ(prefs.GetInt("DailyChestDate"), 20270104);
  EXPECT_FALSE(OfferedOn(20270103));
  EXPECT_EQ(prefs.GetInt("DailyChestDate"), 20270104);
}

}  // namespace
