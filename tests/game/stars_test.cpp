// The stars of a finished level: the fuel rule, the best of each level in the store, and the
// level-complete card that shows both.
#include <gtest/gtest.h>

#include <string>

#include "content/VehicleTemplates.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/PanelManager.h"
#include "game/core/PrefsCatalog.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelStars.h"
#include "game/ui/LevelCompletePanel.h"
#include "game/vehicle/EndGate.h"
#include "game/vehicle/FuelBar.h"
#include "support/game_fixture.h"

namespace stars = game::stars;
using game::GameManager;

namespace {

TEST(Stars, ThreeFromAThirdOfATankTwoAboveATenthOneOtherwise) {
  const struct {
    float fuel;
    int stars;
  } cases[] = {{1.0f, 3}, {1.0f / 3.0f, 3}, {0.333f, 2}, {0.11f, 2}, {0.1f, 1}, {0.0f, 1}};
  for (auto [fuel, count] : cases) EXPECT_EQ(stars::ForFuel(fuel), count) << fuel;
}

TEST(Stars, TheBestOfEachLevelIsKeptAsOneDigitPerLevel) {
  engine::Preferences prefs;
  const struct {
    int level, earned, best;
    const char* stored;
  } steps[] = {
      {2, 2, 2, "002"},                       // a later level first: the ones before read as never finished
      {0, 1, 1, "102"}, {2, 1, 2, "102"},     // fewer stars keep the best
      {2, 3, 3, "103"}, {5, 7, 3, "103003"},  // more than three is three
  };
  for (auto [level, earned, best, stored] : steps) {
    EXPECT_EQ(stars::Record(prefs, level, earned), best) << level;
    EXPECT_EQ(prefs.GetString(stars::kBestKey), stored);
    EXPECT_EQ(stars::Best(prefs, level), best);
  }
  EXPECT_EQ(stars::Best(prefs, 40), 0) << "a level never finished";
  prefs.SetString(stars::kBestKey, "3x9");
  EXPECT_EQ(stars::Best(prefs, 1), 0) << "a damaged digit reads as none";
  EXPECT_EQ(stars::Record(prefs, 2, 1), 1);
  EXPECT_EQ(prefs.GetString(stars::kBestKey), "301") << "and is mended by the next record";

  // The store's check at start knows the key: digits 0 to 3 only.
  const game::PrefKey* key = game::FindPrefKey(stars::kBestKey);
  ASSERT_NE(key, nullptr);
  EXPECT_TRUE(game::IsValidValue(*key, std::string("0123")));
  EXPECT_FALSE(game::IsValidValue(*key, std::string("124")));
  EXPECT_FALSE(game::IsValidValue(*key, 3));
}

class StarsCardTest : public test::GameFixture {
 protected:
  game::LevelCompletePanel& Card() {
    return *Manager().panelManager->levelCompletePanel->GetComponent<game::LevelCompletePanel>();
  }
  /// Finishes level `level` with `fuel` in the tank and returns the card's lit stars and best ones.
  std::pair<int, int> Finish(int level, float fuel) {
    prefs.SetInt("Level", level);
    LoadGame();
    Frames(2);
    if (!engine.scene().FindObjectOfType<game::EndGate>())
      engine.scene().Instantiate(content::FinishGateTemplate(), {0.0f, 0.0f, 300.0f}, glm::quat(1, 0, 0, 0));
    Manager().fuelBar->fillImg->SetFillAmount(fuel);
    Manager().LevelComplete();
    Frames(2);
    const glm::vec4 lit = Card().litStar;
    int shown = 0, best = 0;
    for (auto& star : Card().stars) shown += star->color() == lit;
    for (auto& star : Card().bestStars) best += star->color() == lit;
    return {shown, best};
  }
};

TEST_F(StarsCardTest, TheCardLightsTheStarsOfTheRunAndTheLevelsBest) {
  EXPECT_EQ(Finish(2, 0.5f), std::make_pair(3, 3));
  EXPECT_EQ(Card().praise->text(), game::LevelCompletePanel::PraiseFor(3));
  EXPECT_EQ(Finish(2, 0.05f), std::make_pair(1, 3)) << "the best stays";
  EXPECT_EQ(Card().praise->text(), game::LevelCompletePanel::PraiseFor(1));
  EXPECT_EQ(Finish(1, 0.2f), std::make_pair(2, 2)) << "each level has its own";
  EXPECT_EQ(prefs.GetString(stars::kBestKey), "23");
}

}  // namespace
