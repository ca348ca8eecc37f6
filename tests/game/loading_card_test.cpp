// The loading screen's card: what each shipped level brings that none before it did; a card holds
// the screen until a tap or a few seconds; a level without one goes on at once; the card shows on
// the way from the level before it, and not again at a retry.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/LevelIntros.h"
#include "content/LevelLibrary.h"
#include "content/LoadingCard.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "game/levels/Kinds.h"
#include "game/levels/Themes.h"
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

// A new place's card shows a piece of it on the stand (its ground, its road, each of its roadside
// decorations) in its own light; the road then has the place's light, and the sky of the next
// place is not left on the loading screen.
TEST_F(LoadingCardTest, ANewPlacesCardShowsAPieceOfItInItsOwnLight) {
  for (auto [level, themeId] : {std::pair{11, "desert"}, {23, "snow"}, {36, "city"}}) {
    SCOPED_TRACE(themeId);
    GameManager::ResetForTests();
    prefs.SetInt("Level", level);
    engine.scenes().LoadScene(content::kLoadingSceneIndex);
    for (int i = 0; i < 120 && !(Card() && Card()->shown()); ++i) Frames(1);
    ASSERT_TRUE(Card() && Card()->shown());
    const game::Theme& theme = *content::LevelLibrary::data().themes.Find(themeId);
    engine::GameObject* piece = engine.scene().Find(std::string("Place_") + themeId);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->transform().parent(), &engine.scene().Find("Stage")->transform());
    std::vector<std::string> shown;
    for (engine::Transform* child : piece->transform().children())
      shown.push_back(child->gameObject().name());
    for (const std::string& kind : theme.decoration)
      EXPECT_NE(std::find(shown.begin(), shown.end(), kind), shown.end()) << kind;
    auto colourOf = [&](const char* part) {
      return engine.scene().Find(part)->GetComponent<engine::Renderer>()->drawnMaterial().color;
    };
    EXPECT_EQ(colourOf("Ground"), theme.ground);
    EXPECT_EQ(colourOf("Road"), theme.road);
    const engine::Environment& air = engine.render().environment();
    EXPECT_EQ(air.lightColor, glm::vec3(theme.lightColour));
    EXPECT_EQ(air.ambient, glm::vec3(theme.ambient));
    EXPECT_GT(air.fogStart, 500.0f) << "no fog over the piece";
    EXPECT_TRUE(engine.scene().Find("CardCamera")) << "filmed";

    for (int i = 0; i < 600 && engine.scenes().activeIndex() != content::kGameSceneIndex; ++i) Frames(1);
    ASSERT_EQ(engine.scenes().activeIndex(), content::kGameSceneIndex);
    Frames(2);
    EXPECT_EQ(engine.render().environment().lightColor, glm::vec3(theme.lightColour));
    EXPECT_EQ(engine.render().environment().fogStart, theme.fogStart) << "the road has the place's fog";
  }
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
