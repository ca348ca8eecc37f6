// The loading screen's card: what each shipped level brings that none before it did; a card holds
// the screen until a tap or a few seconds; a level without one goes on at once; the card shows on
// the way from the level before it, and not again at a retry.
#include <gtest/gtest.h>

#include <string>

#include "content/LevelIntros.h"
#include "content/LevelLibrary.h"
#include "content/LoadingCard.h"
#include "engine/ui/text.h"
#include "game/levels/Kinds.h"
#include "support/game_fixture.h"

namespace {

using game::GameManager;

class LoadingCardTest : public test::GameFixture {
 protected:
  LoadingCardTest() { content::LevelLibrary::ResetForTests(); }

  /// Launches on `level`; the frames until the game scene is up (-1: not within 10 s).
  int FramesToGame(int level, bool tap = false) {
    prefs.SetInt("Level", level);
    engine.scenes().LoadScene(content::kLoadingSceneIndex);
    for (int frame = 0; frame < 600; ++frame) {
      Frames(1);
      if (engine.scenes().activeIndex() == content::kGameSceneIndex) return frame;
      if (tap && Card() && Card()->shown()) {
        input.Press({10.0f, 10.0f});
        Frames(1);
        input.Release();
        tap = false;
      }
    }
    return -1;
  }
  content::LoadingCard* Card() { return engine.scene().FindObjectOfType<content::LoadingCard>(); }
};

TEST_F(LoadingCardTest, EachShippedLevelBringsWhatNoLevelBeforeItDid) {
  ASSERT_TRUE(content::LevelLibrary::LoadAll()) << content::LevelLibrary::error();
  const struct {
    int level;
    bool newPlace;
    const char* zombie;
    const char* obstacle;
  } cases[] = {{1, false, "", ""},           {10, false, "", ""},      {11, true, "", ""},
               {12, false, "runner", ""},    {13, false, "", ""},      {14, false, "", "barrel"},
               {17, false, "", "barricade"}, {22, false, "brute", ""}, {23, true, "", ""},
               {36, true, "", ""},           {50, false, "", ""},      {51, false, "", ""}};
  for (auto [level, newPlace, zombie, obstacle] : cases) {
    const content::LevelIntro intro = content::IntroOf(level);
    EXPECT_EQ(intro.newPlace, newPlace) << level;
    EXPECT_EQ(intro.newZombie ? intro.newZombie->id : "", zombie) << level;
    EXPECT_EQ(intro.newObstacle ? intro.newObstacle->id : "", obstacle) << level;
    EXPECT_FALSE(intro.place.empty()) << level;
  }
  EXPECT_EQ(content::IntroOf(12).place, "Dust Bowl at Dusk");
}

TEST_F(LoadingCardTest, ACardHoldsTheScreenUntilATapOrAFewSeconds) {
  const int plain = FramesToGame(13);
  ASSERT_GE(plain, 0);
  GameManager::ResetForTests();
  const int held = FramesToGame(12);
  ASSERT_GE(held, 0);
  const int holdFrames = static_cast<int>(content::LoadingCard::kCardSeconds * 60.0f);
  // From the frame the card shows, while the rest loads.
  EXPECT_GE(held, holdFrames) << "the runner's card stays up";
  EXPECT_LE(held, plain + holdFrames + 2);
  GameManager::ResetForTests();
  const int tapped = FramesToGame(12, true);
  ASSERT_GE(tapped, 0);
  EXPECT_LT(tapped, plain + 10) << "a tap goes on";
}

TEST_F(LoadingCardTest, TheCardShowsOnTheWayFromTheLevelBeforeAndNotAtARetry) {
  ASSERT_GE(FramesToGame(11), 0);
  Frames(30);
  GameManager::Instance().LevelComplete();  // level 11 done: 12 is next
  Frames(2);
  const int loads = engine.scenes().loadCount();
  GameManager::Instance().SetState(game::GameState::Replay, 0.0f);
  Frames(3);
  EXPECT_EQ(engine.scenes().loadCount(), loads + 1);
  EXPECT_EQ(engine.scenes().activeIndex(), content::kLoadingSceneIndex) << "through the runner's card";
  for (int i = 0; i < 600 && engine.scenes().activeIndex() != content::kGameSceneIndex; ++i) Frames(1);
  ASSERT_EQ(engine.scenes().activeIndex(), content::kGameSceneIndex);
  EXPECT_EQ(GameManager::Level, 12);
  Frames(30);
  // A retry of the same level goes straight back to the road.
  GameManager::Instance().SetState(game::GameState::Replay, 0.0f);
  Frames(3);
  EXPECT_EQ(engine.scenes().activeIndex(), content::kGameSceneIndex);
}

}  // namespace
