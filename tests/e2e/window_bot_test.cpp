// The bot of `play --bot` in the window, headless: it plays every screen (the chest room too) on to
// the next level, and a person's clicks and keys come through while it plays.
#include <gtest/gtest.h>

#include "app/balance/campaign_bot.h"
#include "app/run/person_over_bot.h"
#include "content/LevelLibrary.h"
#include "content/Scenes.h"
#include "content/UiLayout.h"
#include "engine/core/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/math/random.h"
#include "engine/platform/analytics.h"
#include "engine/platform/data_folder.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/GameManager.h"
#include "game/ui/ChestPanel.h"
#include "game/ui/ChestUI.h"
#include "support/temp_folder.h"

namespace {

using engine::Key;
using game::GameManager;

// Checks how a person's input is laid over a bot's, first with two scripted sources sampled by
// hand, then in a full game stepped at a fixed frame time. In the full game the merged source
// feeds the engine, so the bot presses play, drives and leaves the chest room while the test adds
// a single tap through the person's source. Until steps the engine towards each stage, and the
// stages have to be reached in order.
constexpr float kFrame = 1.0f / 60.0f;

TEST(PersonOverBot, ThePersonsKeysAlwaysAndThePointerWhileTheyUseIt) {
  engine::ScriptedInput person, bot;
  app::PersonOverBot input(person, bot);
  engine::InputState state;
  // The bot never releases this press, so its pointer is there to return to whenever the person's
  // is not in use.
  bot.Press({100, 200});
  input.Sample(1, state);
  EXPECT_TRUE(state.pointerHeld && state.pointerPressed);
  EXPECT_EQ(state.pointerPosition, glm::vec2(100, 200)) << "the bot's drag while the person waits";

  person.TapKey(Key::Escape);
  input.Sample(2, state);
  EXPECT_TRUE(state.keysPressed[static_cast<size_t>(Key::Escape)]) << "a key comes through";
  EXPECT_TRUE(state.pointerHeld) << "and the bot's drag goes on";

  person.Press({300, 400});
  input.Sample(3, state);
  EXPECT_TRUE(state.pointerPressed);
  EXPECT_EQ(state.pointerPosition, glm::vec2(300, 400)) << "the person's click";
  person.Release();
  // The frame of the release still belongs to the person, so that the click ends properly; the
  // bot's position returns one frame later.
  input.Sample(4, state);
  EXPECT_TRUE(state.pointerReleased && !state.pointerHeld);
  input.Sample(5, state);
  EXPECT_EQ(state.pointerPosition, glm::vec2(100, 200)) << "then the bot's again";
}

class WindowBotTest : public ::testing::Test {
 protected:
  WindowBotTest() {
    engine::DataFolder::SetOverride(folder.Path());
    engine::Analytics::ResetForTests();
    engine::Random::Seed(1);
    GameManager::ResetForTests();
    content::LevelLibrary::ResetForTests();
    engine.SetPrefs(&prefs);
    engine.input().SetSource(&input);
    content::RegisterScenes(engine);
  }
  ~WindowBotTest() override {
    // The merged source is declared after the engine and so destroyed before it; the engine must
    // not keep a pointer to it.
    engine.input().SetSource(nullptr);
    engine::DataFolder::ResetForTests();
  }
  // Turns seconds into a whole number of frames, about 600 for 10 s, and stops early once the
  // condition holds. The last call gives the result after the final frame, so running out of time
  // returns false.
  bool Until(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i) engine.Frame(kFrame);
    return done();
  }

  // Members are built in this order: the bot needs the engine, and the merged source needs both
  // the person and the bot, so they come first.
  test::TempFolder folder;
  engine::Preferences prefs;
  engine::Engine engine;
  engine::ScriptedInput person;
  app::CampaignBot bot{engine, {.shop = false, .drive = app::BotKind::Steer}};
  app::PersonOverBot input{person, bot};
};

TEST_F(WindowBotTest, ItPlaysThroughTheChestRoomToTheNextLevelAndThePersonsTapsOpenChests) {
  prefs.SetInt("Level", 3);
  // Plenty of coins makes the later check on ArmorIdx meaningful: the bot has money, yet with shop
  // set to false it buys no armor.
  prefs.SetInt("Coin", 5000);
  engine.scenes().LoadScene(content::kLoadingSceneIndex);
  ASSERT_TRUE(Until([] { return GameManager::IsPlaying(); }, 10.0f)) << "the bot presses play";
  EXPECT_EQ(prefs.GetInt("ArmorIdx", -1), -1) << "and buys nothing";
  ASSERT_TRUE(Until([&] { return engine.scene().Find("ChestPanel") != nullptr; }, 120.0f))
      << "level 3 was not finished";

  EXPECT_GT(engine.time().time(), 10.0) << "a whole drive";
  // The person taps the last chest while the bot opens from the first.
  auto* room = engine.scene().FindObjectOfType<game::ChestPanel>();
  game::ChestUI& last = *room->chests.back();
  // The chest may not take clicks as soon as the panel exists, so the tap waits up to 2 s for its
  // button.
  ASSERT_TRUE(Until([&] { return last.GetComponent<engine::Button>()->IsInteractable(); }, 2.0f));
  person.Press(last.GetComponent<engine::RectTransform>()->screenRect().center());
  // The press and the release each get a frame of their own, since a tap is complete only after
  // both.
  engine.Frame(kFrame);
  person.Release();
  engine.Frame(kFrame);
  EXPECT_TRUE(last.IsOpenned()) << "the person's tap opened it";

  ASSERT_TRUE(Until([] { return GameManager::IsStart(); }, 60.0f)) << "the bot left the room and the card";
  EXPECT_EQ(prefs.GetInt("Level"), 4);
  ASSERT_TRUE(Until([] { return GameManager::IsPlaying(); }, 10.0f)) << "and plays level 4";
}

}  // namespace
