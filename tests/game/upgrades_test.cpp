// Upgrade buttons: the price rule and the amount charged, levels and labels, markers, the saved
// values, the gun on the car, and the affordability test.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/PrefsCatalog.h"
#include "game/economy/EconomyTuning.h"
#include "game/economy/IncrementalButton.h"
#include "game/util/A.h"
#include "support/game_fixture.h"

using game::GameManager;
using game::GameState;
namespace A = game::A;

namespace {

// Drives the four upgrade buttons in the real game scene: a test stores coins, loads, sets prices,
// buys, and compares the store, the manager's static copies and the look of button and car. Prices
// must be set before the frames in which the buttons start, so Load puts them between LoadGame and
// Frames. A purchase changes level and label at once, but the coin total counts down over several
// frames. Settle therefore has to run before Stored is read. References to buttons belong to one
// loaded scene and must be looked up again after another LoadGame.
class UpgradesTest : public test::GameFixture {
 protected:
  /// The game scene with `coins` stored and the prices of one button set before the buttons start.
  template <class Upgrade>
  Upgrade& Load(int coins, int startPrice, int addPrice) {
    // Stored before the scene loads, so that the manager starts from this total.
    prefs.SetInt("Coin", coins);
    LoadGame();
    Upgrade& upgrade = Find<Upgrade>();
    upgrade.startPrice = startPrice;
    upgrade.addPrice = addPrice;
    Frames(3);  // the home panel shows, the buttons start and test their price
    return upgrade;
  }
  template <class T>
  T& Find() {
    return *engine.scene().FindObjectOfType<T>(true);
  }
  engine::Button& ButtonOf(game::IncrementalButton& upgrade) {
    return *upgrade.GetComponent<engine::Button>();
  }
  int Stored() { return prefs.GetInt("Coin", -1); }
  /// Frames until the coin counts are done and saved.
  void Settle() {
    // Waits until the running total meets its goal, for at most 60 frames, so a count that never
    // ends shows up as a wrong total and not as a hang.
    for (int i = 0; i < 60 && Manager().CoinGoal() != GameManager::Coin; ++i) Frames(1);
    Frames(2);
  }
  /// The markers shown as reached.
  std::vector<bool> Reached(game::IncrementalButton& upgrade) {
    std::vector<bool> reached;
    engine::Transform& stage = upgrade.stage->transform();
    // Each child of the stage is one marker, and its own first child is the part switched on when
    // the level is reached.
    for (size_t j = 0; j < stage.childCount(); ++j)
      reached.push_back(stage.GetChild(j).GetChild(0).gameObject().activeSelf());
    return reached;
  }
};

TEST_F(UpgradesTest, EachPurchaseChargesExactlyTheShownPriceAndTheGearboxTopsOutAtFour) {
  auto& gears = Load<game::TransmissionButton>(2000, 100, 150);
  // Each price is the start price plus 150 for every earlier purchase: 100, 250, 400, 550. The
  // total falls from 2000 to 1900, 1650, 1250 and 700, so every step stays affordable.
  const struct {
    int price;
    const char* label;
    float carSpeed;
  } steps[] = {{100, "LVL 2", 17.0f}, {250, "LVL 3", 19.0f}, {400, "LVL 4", 21.0f}, {550, "LVL MAX", 23.0f}};
  int total = 2000;
  for (auto step : steps) {
    // Stops the test on a wrong price, since all the totals after it would be wrong too.
    ASSERT_EQ(gears.cost(), step.price);
    EXPECT_TRUE(gears.priceShown->activeSelf());
    EXPECT_FALSE(gears.maxShown->activeSelf());
    EXPECT_EQ(gears.priceTxt->text(), A::AbbreviateNumber(static_cast<float>(step.price)));
    ASSERT_TRUE(ButtonOf(gears).IsInteractable());
    Tap(gears.gameObject());
    Settle();
    total -= step.price;
    EXPECT_EQ(Stored(), total) << "charged the price shown, " << step.price;
    EXPECT_EQ(GameManager::Coin, total);
    EXPECT_EQ(gears.lvl->text(), step.label);
    EXPECT_FLOAT_EQ(prefs.GetFloat("CarSpeed"), step.carSpeed);
    EXPECT_FLOAT_EQ(Manager().CarSpeed, step.carSpeed);
  }
  // The index counts from 0, with -1 for no purchase, so four purchases end at 3.
  EXPECT_EQ(prefs.GetInt("TransmissionIdx"), 3);
  EXPECT_FALSE(gears.priceShown->activeSelf()) << "no price at the top";
  EXPECT_TRUE(gears.maxShown->activeSelf());
  // The store and the manager's running total are separate copies, so both are raised.
  prefs.SetInt("Coin", 1000000);
  GameManager::Coin = 1000000;
  Frames(2);
  EXPECT_FALSE(ButtonOf(gears).IsInteractable()) << "no purchase beyond the top, whatever the total";
  // A direct call does not go through the disabled button, so the purchase code itself has to
  // refuse.
  gears.Click();
  Settle();
  EXPECT_EQ(Stored(), 1000000) << "a press at the top charges nothing";
  EXPECT_FLOAT_EQ(prefs.GetFloat("CarSpeed"), 23.0f);
}

TEST_F(UpgradesTest, TheFuelTankTwiceLowersTheFuelRateAndFillsBothMarkers) {
  auto& tank = Load<game::FuelTankButton>(1000, 100, 100);
  EXPECT_EQ(Reached(tank), (std::vector<bool>{false, false}));
  tank.Click();
  EXPECT_EQ(tank.lvl->text(), "LVL 2");
  EXPECT_EQ(Reached(tank), (std::vector<bool>{true, false}));
  // Bought without settling in between: the second price of 200 is taken while the first 100 may
  // still be counting down, and both must reach the store.
  tank.Click();
  EXPECT_EQ(tank.lvl->text(), "LVL MAX");
  EXPECT_EQ(Reached(tank), (std::vector<bool>{true, true}));
  EXPECT_EQ(prefs.GetInt("FuelTankIdx"), 1);
  EXPECT_NEAR(prefs.GetFloat("FuelSpeed"), 0.04f, 1e-6f);
  Settle();
  EXPECT_EQ(Stored(), 1000 - 100 - 200);
}

TEST_F(UpgradesTest, TheArmourOnceIsStoredUnderItsKeysAndReadBackAfterAReload) {
  auto& armor = Load<game::ArmorButton>(500, 100, 100);
  armor.Click();
  Settle();
  EXPECT_EQ(prefs.GetInt("ArmorIdx"), 0);
  EXPECT_NEAR(prefs.GetFloat("ArmorZombie"), 0.4f, 1e-6f);
  EXPECT_NEAR(prefs.GetFloat("ArmorObstacle"), 2.5f, 1e-6f);
  EXPECT_EQ(GameManager::ArmorIdx, -1) << "the manager's copy waits for the next load";
  LoadGame();
  EXPECT_EQ(GameManager::ArmorIdx, 0);
  EXPECT_NEAR(GameManager::ArmorZombie, 0.4f, 1e-6f);
  EXPECT_NEAR(GameManager::ArmorObstacle, 2.5f, 1e-6f);
  // The reloaded button writes its label when it starts, so it needs these frames before the text
  // is read.
  Frames(3);
  EXPECT_EQ(Find<game::ArmorButton>().lvl->text(), "LVL 2") << "the button rebuilds from the store";
}

TEST_F(UpgradesTest, APurchaseFromAnEdgeValueStoresAValueTheNextStartKeeps) {
  enum Upgrade { kGears, kTank, kArmour };
  // Every purchase loads the scene afresh, so the edge value must be in the store before this is
  // called.
  const auto buy = [this](Upgrade upgrade) {
    if (upgrade == kGears) Load<game::TransmissionButton>(1000, 100, 100).Click();
    if (upgrade == kTank) Load<game::FuelTankButton>(1000, 100, 100).Click();
    if (upgrade == kArmour) Load<game::ArmorButton>(1000, 100, 100).Click();
  };
  // Each starts at or near an end of its key's range, which one more step would pass.
  const struct {
    const char* key;
    float start;
    Upgrade upgrade;
    float stored;
  } cases[] = {
      {"CarSpeed", 60.0f, kGears, 60.0f},   {"CarSpeed", 59.0f, kGears, 60.0f},
      {"FuelSpeed", 0.01f, kTank, 0.01f},   {"FuelSpeed", 0.03f, kTank, 0.01f},
      {"ArmorZombie", 0.0f, kArmour, 0.0f}, {"ArmorObstacle", 0.2f, kArmour, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Removes the previous case's level too; otherwise the second gearbox case would begin one
    // level up and cost 200 instead of 100.
    prefs.DeleteAll();
    // The static copies survive DeleteAll, so they are reset separately.
    GameManager::ResetForTests();
    prefs.SetFloat(c.key, c.start);
    buy(c.upgrade);
    Settle();
    EXPECT_FLOAT_EQ(prefs.GetFloat(c.key, -1.0f), c.stored);
    // Runs the store's own validity check on the value just written; at() throws if the key is
    // missing.
    EXPECT_TRUE(game::IsValidValue(*game::FindPrefKey(c.key), prefs.Entries().at(c.key)))
        << "the next start would refuse it";
    EXPECT_EQ(Stored(), 900) << "the purchase is still charged";
  }
}

TEST_F(UpgradesTest, TheButtonCanBeBoughtFromItsCostOnlyAndOnlyChangesLookInStart) {
  // One coin short, exactly enough, then short again: the limit is inclusive, and the look also
  // has to change back.
  const struct {
    int coins;
    bool interactable;
    const char* face;
  } cases[] = {{249, false, "upgrade_off"}, {250, true, "upgrade_on"}, {249, false, "upgrade_off"}};
  auto& guns = Load<game::GunButton>(0, 250, 100);
  for (auto c : cases) {
    GameManager::Coin = c.coins;
    Frames(1);
    EXPECT_EQ(ButtonOf(guns).interactable(), c.interactable) << c.coins;
    EXPECT_EQ(ButtonOf(guns).image()->sprite(), c.face) << c.coins;
  }
  GameManager::gameState = GameState::Play;
  // Enough for the price, so a button still updating in Play would turn on; it must keep the off
  // look left by the last case.
  GameManager::Coin = 250;
  Frames(2);
  EXPECT_FALSE(ButtonOf(guns).interactable()) << "outside Start the button keeps its last look";
}

TEST_F(UpgradesTest, CoinsSpentOnOnePurchaseCannotPayForASecondWhileTheCountRuns) {
  auto& gears = Load<game::TransmissionButton>(300, 200, 100);
  auto& guns = Find<game::GunButton>();
  guns.startPrice = 250;
  guns.addPrice = 100;
  gears.Click();
  Frames(1);
  // Guards the point of the test: only while the shown total is above 250 would a check against it
  // wrongly allow the gun. The real remainder is 300 - 200 = 100.
  ASSERT_GT(GameManager::Coin, 250) << "the shown total is still counting down";
  EXPECT_FALSE(ButtonOf(guns).IsInteractable()) << "the 100 left do not cover 250";
  guns.Click();
  Settle();
  EXPECT_EQ(Stored(), 100);
  // The default comes back because no gun level was ever stored.
  EXPECT_EQ(prefs.GetInt("GunIdx", -1), -1);
}

TEST_F(UpgradesTest, ANewPlayerSeesTheStartPriceAbbreviatedAndTheSceneLabel) {
  auto& tank = Load<game::FuelTankButton>(0, 1500, 100);
  EXPECT_EQ(tank.idx, -1);
  EXPECT_EQ(tank.priceTxt->text(), A::AbbreviateNumber(1500.0f));
  // Makes sure the number really is shortened, which comparing with the helper's own output alone
  // would not show.
  EXPECT_NE(tank.priceTxt->text(), "1500");
  EXPECT_EQ(tank.lvl->text(), "LVL 1") << "as the scene made it";
  EXPECT_EQ(Reached(tank), (std::vector<bool>{false, false}));
  EXPECT_FALSE(tank.particle->activeSelf());
}

TEST_F(UpgradesTest, ABoughtGunShowsOnTheCar) {
  auto& guns = Load<game::GunButton>(1000, 100, 100);
  ASSERT_TRUE(guns.item.alive()) << "the gun button's objects are the car's gun sets";
  engine::Transform& sets = guns.item->transform();
  auto shown = [&] {
    std::vector<bool> active;
    for (size_t i = 0; i < sets.childCount(); ++i)
      active.push_back(sets.GetChild(i).gameObject().activeSelf());
    return active;
  };
  EXPECT_EQ(shown(), (std::vector<bool>{false, false}));
  guns.Click();
  EXPECT_EQ(shown(), (std::vector<bool>{true, false}));
  EXPECT_TRUE(guns.particle->activeSelf());
  guns.Click();
  // The second set replaces the first, unlike the fuel tank's markers, where the reached ones stay
  // lit.
  EXPECT_EQ(shown(), (std::vector<bool>{false, true}));
  EXPECT_EQ(prefs.GetInt("GunIdx"), 1);
}

TEST_F(UpgradesTest, EveryOtherUpgradeShowsOnTheCarLevelByLevelAndAfterAReload) {
  // Sets the prices of the fuel tank only. The other buttons keep the scene's prices, so the coins
  // have to cover those as well.
  Load<game::FuelTankButton>(100000, 100, 100);
  const struct {
    const char* button;
    const char* parts;
    int top;
  } upgrades[] = {{"FuelTankButton", "FuelTankParts", game::tuning::kFuelTank.topLevel},
                  {"ArmorButton", "ArmorParts", game::tuning::kArmor.topLevel},
                  {"TransmissionButton", "GearboxParts", game::tuning::kTransmission.topLevel}};
  // The level whose look the car shows (-1: none), and that it shows one at most.
  auto shown = [&](const char* parts) {
    // Looks the car up on each call, so the lambda still works after the reload at the end.
    engine::Transform& sets = *engine.scene().Find("Car")->transform().Find(parts);
    int level = -1, count = 0;
    for (size_t i = 0; i < sets.childCount(); ++i)
      if (sets.GetChild(i).gameObject().activeSelf()) level = static_cast<int>(i), ++count;
    EXPECT_LE(count, 1) << parts;
    return level;
  };
  for (auto [name, parts, top] : upgrades) {
    auto& upgrade = *engine.scene().Find(name)->GetComponent<game::IncrementalButton>();
    EXPECT_EQ(shown(parts), -1) << parts << ": nothing before the first purchase";
    // Levels count from 0 and top is the last one, so this makes top + 1 purchases.
    for (int level = 0; level <= top; ++level) {
      Tap(upgrade.gameObject());
      Settle();
      EXPECT_EQ(shown(parts), level) << parts;
    }
  }
  LoadGame();  // the stored levels show from the scene's first frame
  for (auto [name, parts, top] : upgrades) EXPECT_EQ(shown(parts), top) << parts;
}

}  // namespace

// The store's check at start takes what a button can reach: every purchase, up to the top level of
// every upgrade, is still there after a reload.
TEST_F(UpgradesTest, EveryPurchaseOfEveryUpgradeSurvivesTheStoresCheckAndAReload) {
  // Holds functions instead of references because every LoadGame below builds new buttons, and a
  // reference taken earlier would point into the old scene.
  const struct {
    const char* key;
    std::function<game::IncrementalButton&()> find;
  } upgrades[] = {
      {"FuelTankIdx", [this]() -> game::IncrementalButton& { return Find<game::FuelTankButton>(); }},
      {"GunIdx", [this]() -> game::IncrementalButton& { return Find<game::GunButton>(); }},
      {"ArmorIdx", [this]() -> game::IncrementalButton& { return Find<game::ArmorButton>(); }},
      {"TransmissionIdx", [this]() -> game::IncrementalButton& { return Find<game::TransmissionButton>(); }},
  };
  prefs.SetInt("Coin", 1000000);
  LoadGame();
  Frames(3);
  for (const auto& upgrade : upgrades) {
    SCOPED_TRACE(upgrade.key);
    const int top = upgrade.find().maxIdx();
    for (int level = 0; level <= top; ++level) {
      Tap(upgrade.find().gameObject());
      Settle();
      // Stops here if a purchase failed, since the later levels build on this one.
      ASSERT_EQ(prefs.GetInt(upgrade.key), level);
      // A result of 0 means that the start check found nothing to replace, so the level just
      // bought counts as valid.
      EXPECT_EQ(game::ReplaceInvalidValues(prefs), 0) << "after purchase " << level + 1;
      LoadGame();
      Frames(3);
      EXPECT_EQ(upgrade.find().idx, level);
    }
  }
}
