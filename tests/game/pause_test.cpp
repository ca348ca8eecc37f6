// The pause: how a level in play stops and goes on, what Escape and Back do on each screen, and
// the pause panel's buttons.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/Scenes.h"
#include "content/UiLayout.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/PauseManager.h"
#include "game/ui/HomePanel.h"
#include "game/ui/SettingsPanel.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/FuelBar.h"
#include "support/game_fixture.h"

using engine::Key;
using game::GameManager;
using game::GameState;

namespace {

// Drives the whole game from outside, through taps, presses and counted frames. The helpers look
// their objects up afresh on each call, since the tests load and reload the scene and a kept
// reference would belong to the old one.
class PauseTest : public test::GameFixture {
 protected:
  /// The game scene, the play button pressed, and frames until the level is in play.
  void StartLevel() {
    LoadGame();
    game::HomePanel& home = *engine.scene().FindObjectOfType<game::HomePanel>();
    // The play button is revealed some frames after the load. The cap of 120 frames ends the wait
    // if it does not appear, and the assertion below then reports the failed start.
    for (int i = 0; i < 120 && !home.button->activeSelf(); ++i) Frames(1);
    home.Play();
    for (int i = 0; i < 120 && !GameManager::IsPlaying(); ++i) Frames(1);
    // A failed ASSERT leaves this helper, not the test that called it, so the caller's own checks
    // still run afterwards.
    ASSERT_TRUE(GameManager::IsPlaying());
    Frames(5);
  }
  game::PauseManager& Pause() { return *engine.scene().FindObjectOfType<game::PauseManager>(); }
  bool PanelShown() { return Pause().pausePanel->activeSelf(); }
  float Fuel() { return Manager().fuelBar->fillImg->fillAmount(); }
  float CarZ() { return game::CarController::Instance().transform().position().z; }
  void Tap(Key key) {
    input.TapKey(key);
    Frames(1);
  }
  /// Clicks the named button through the event system.
  void Click(const char* name) {
    // A missing object ends the helper here, before the pointer is used, and the failure message
    // names it.
    engine::GameObject* object = engine.scene().Find(name);
    ASSERT_NE(object, nullptr) << name;
    // Press and release are both queued before the one frame that follows, so a click costs
    // exactly one frame. Tests that count frames have to include it.
    input.Press(object->GetComponent<engine::RectTransform>()->screenRect().center());
    input.Release();
    Frames(1);
  }
};

TEST_F(PauseTest, EachWayOfPausingStopsTheRunFromTheNextFrame) {
  const struct {
    const char* how;
    std::function<void()> ask;
  } ways[] = {
      {"Escape", [this] { input.TapKey(Key::Escape); }},
      {"P", [this] { input.TapKey(Key::P); }},
      {"Back", [this] { input.TapKey(Key::Back); }},
      {"a lost focus", [this] { input.LoseFocus(); }},
      {"the pause control", [this] { Click(content::kPauseButtonName); }},
  };
  for (const auto& way : ways) {
    // A new load for each way of pausing, so no case depends on the state the one before left
    // behind.
    StartLevel();
    way.ask();
    // Click has already run the frame of its request. Another one here for the pause control would
    // let the pause take hold before the check that the game still plays.
    if (std::string(way.how) != "the pause control") Frames(1);  // the frame of the request still plays
    EXPECT_TRUE(GameManager::IsPlaying()) << way.how;
    Frames(1);
    EXPECT_EQ(GameManager::gameState, GameState::Pause) << way.how;
    EXPECT_TRUE(engine.paused()) << way.how;
    EXPECT_TRUE(PanelShown()) << way.how;
    // The values are read once the pause is in force and compared exactly afterwards: a run that
    // stands still must not drift by even a rounding step.
    const float fuel = Fuel(), z = CarZ();
    const double time = engine.time().time();
    Frames(120);
    EXPECT_EQ(Fuel(), fuel) << way.how << ": no fuel drains";
    EXPECT_EQ(CarZ(), z) << way.how << ": the car stands";
    EXPECT_EQ(engine.time().time(), time) << way.how;

    Tap(Key::Escape);
    EXPECT_EQ(GameManager::gameState, GameState::Play) << way.how;
    EXPECT_FALSE(PanelShown()) << way.how;
    // The state is Play in the frame of the key itself, while the engine's own pause is checked a
    // frame later. That frame also gives the fuel and the car time to change.
    Frames(1);
    EXPECT_FALSE(engine.paused()) << way.how;
    EXPECT_LT(Fuel(), fuel) << way.how;
    EXPECT_GT(CarZ(), z) << way.how;
  }
}

TEST_F(PauseTest, ADragLetGoDuringThePauseIsOverWhenTheGameGoesOn) {
  StartLevel();
  const float width = static_cast<float>(engine.screen().width);
  const float height = static_cast<float>(engine.screen().height);
  // The finger goes down 30% across the screen and stays there for ten frames, so a drag is under
  // way when the pause comes.
  input.Press({0.3f * width, 0.3f * height});
  Frames(10);
  const float x = game::CarController::Instance().transform().position().x;
  input.TapKey(Key::P);
  Frames(2);
  ASSERT_EQ(GameManager::gameState, GameState::Pause);
  // The release arrives while the run stands still, so it must end the drag even though no play
  // frame sees it.
  input.Release();
  Frames(1);
  input.Press({0.9f * width, 0.3f * height});  // the thumb comes back elsewhere
  Frames(1);
  input.TapKey(Key::P);
  // Three frames cover the resume and some steering. Measured from the old start at 0.3 of the
  // width, the finger at 0.9 would be a drag of 0.6 of the screen and push the car aside.
  Frames(3);
  EXPECT_NEAR(game::CarController::Instance().transform().position().x, x, 0.05f)
      << "a new drag starts where the finger is: the car does not jump";
}

TEST_F(PauseTest, ThePanelsButtonsResumeRestartAndOpenTheSettings) {
  StartLevel();
  // Calling Pause directly is a request like the keys, so it too gets two frames before the panel
  // is used.
  Pause().Pause();
  Frames(2);
  Click("SettingsButton");
  EXPECT_TRUE(Pause().settings->isOpen());
  // With the settings open over the pause panel, Back closes the topmost layer alone. Were it
  // passed on to the pause as well, the game would resume.
  Tap(Key::Back);
  EXPECT_FALSE(Pause().settings->isOpen()) << "Back closes the settings";
  EXPECT_EQ(GameManager::gameState, GameState::Pause) << "and stays in the pause";
  Click("ResumeButton");
  EXPECT_TRUE(GameManager::IsPlaying());

  // More driving takes the car further from the start, which lets the later position check tell a
  // reload from a mere resume.
  Frames(60);
  Pause().Pause();
  Frames(2);
  // Loads are compared with the count before the click, because the fixture's own load is already
  // in it.
  const int loads = engine.scenes().loadCount();
  const float z = CarZ();
  Click("RestartButton");
  EXPECT_FALSE(PanelShown());
  // The same fade as PLAY's: a second to opaque while the run stands still, then the reload.
  engine::Image& fader = *engine.scene().FindObjectOfType<game::HomePanel>()->GetComponent<engine::Image>();
  Frames(30);
  EXPECT_EQ(engine.scenes().loadCount(), loads);
  // The engine has to run for the fade to advance, so here the car is held by something other than
  // the engine's pause.
  EXPECT_FALSE(engine.paused());
  EXPECT_EQ(CarZ(), z) << "the car stands during the fade";
  EXPECT_GT(fader.color().w, 0.4f);
  // With the 30 frames above, this allows 70 frames for a fade of one second, and stops at the
  // first frame that shows the reload.
  for (int i = 0; i < 40 && engine.scenes().loadCount() == loads; ++i) Frames(1);
  EXPECT_EQ(engine.scenes().loadCount(), loads + 1) << "the level starts again";
  // From the road, without the home screen's play button, and the screen fades back.
  for (int i = 0; i < 10 && !GameManager::IsPlaying(); ++i) Frames(1);
  EXPECT_TRUE(GameManager::IsPlaying());
  // The object named HomePanel is hidden, yet the component of that type is still found just
  // below: it sits on another object and carries on with the fade.
  EXPECT_FALSE(engine.scene().Find("HomePanel"));
  EXPECT_TRUE(engine.scene().Find("HUDPanel"));
  EXPECT_LT(CarZ(), 1.0f) << "at the start of the road";
  // Looked up again because the reload replaced the scene. The fader taken before it must not be
  // used from here on.
  game::HomePanel& home = *engine.scene().FindObjectOfType<game::HomePanel>();
  EXPECT_TRUE(home.fading());
  Frames(70);
  EXPECT_FALSE(home.fading());
  EXPECT_EQ(home.GetComponent<engine::Image>()->color().w, 0.0f) << "faded back";
  EXPECT_GT(CarZ(), 1.0f) << "and driving";
}

// The restart needs a fade of its own while an earlier one is still running. The pause holds that
// earlier fade in the middle, and the request must not get lost because of it.
TEST_F(PauseTest, RestartFromAPauseTakenWhileTheScreenFadesBackReloadsTheLevel) {
  const struct {
    const char* fade;
    bool afterRestart;  // the fade back of a restart's reload rather than PLAY's
  } cases[] = {{"PLAY's fade back", false}, {"a restart's fade back", true}};
  for (auto [fade, afterRestart] : cases) {
    LoadGame();
    game::HomePanel* home = engine.scene().FindObjectOfType<game::HomePanel>();
    for (int i = 0; i < 120 && !home->button->activeSelf(); ++i) Frames(1);
    Click(content::kPlayButtonName);
    for (int i = 0; i < 120 && !GameManager::IsPlaying(); ++i) Frames(1);
    if (afterRestart) {
      // Ninety frames let PLAY's own fade back end, so the fade seen after the restart can only be
      // the restart's.
      Frames(90);
      Pause().Pause();
      Frames(2);
      const int loads = engine.scenes().loadCount();
      Click("RestartButton");
      // Both conditions count: the load count shows that the scene is new, and IsPlaying that its
      // level has begun.
      for (int i = 0; i < 120 && !(engine.scenes().loadCount() > loads && GameManager::IsPlaying()); ++i)
        Frames(1);
      // The old pointer belongs to the scene that the restart replaced.
      home = engine.scene().FindObjectOfType<game::HomePanel>();
    }
    ASSERT_TRUE(GameManager::IsPlaying()) << fade;
    ASSERT_TRUE(home->fading()) << fade;

    Tap(Key::P);
    Frames(1);
    ASSERT_EQ(GameManager::gameState, GameState::Pause) << fade;
    // If the fade had already ended, the test would pass without touching the case it is for.
    ASSERT_TRUE(home->fading()) << fade << ": paused before the fade ended";
    const int loads = engine.scenes().loadCount();
    Click("RestartButton");
    for (int i = 0; i < 180 && engine.scenes().loadCount() == loads; ++i) Frames(1);
    EXPECT_EQ(engine.scenes().loadCount(), loads + 1) << fade << ": the level reloads";
    for (int i = 0; i < 10 && !GameManager::IsPlaying(); ++i) Frames(1);
    EXPECT_TRUE(GameManager::IsPlaying()) << fade;
    EXPECT_FALSE(engine.paused()) << fade;
    EXPECT_LT(CarZ(), 1.0f) << fade << ": from the start of the road";
    Frames(90);
    EXPECT_FALSE(engine.scene().FindObjectOfType<game::HomePanel>()->fading()) << fade;
    EXPECT_GT(CarZ(), 1.0f) << fade << ": and driving";
    // Pausing takes the frame of the key and one more, while resuming shows in the key's own
    // frame, hence the uneven frame counts.
    Tap(Key::P);
    Frames(1);
    EXPECT_EQ(GameManager::gameState, GameState::Pause) << fade << ": the keys work again";
    Tap(Key::P);
    EXPECT_TRUE(GameManager::IsPlaying()) << fade;
  }
}

TEST_F(PauseTest, EscapeOnTheHomeScreenAsksBeforeItQuitsAndBackNeverQuits) {
  LoadGame();
  Frames(2);
  Tap(Key::Back);
  EXPECT_FALSE(engine.quitRequested());
  Pause().OpenSettings();
  Tap(Key::Escape);
  EXPECT_FALSE(engine.quitRequested()) << "the first Escape closes the settings";
  EXPECT_FALSE(Pause().settings->isOpen());
  Tap(Key::Escape);
  EXPECT_FALSE(engine.quitRequested()) << "the next one asks";
  ASSERT_TRUE(Pause().quitQuestion->activeSelf());
  // Back answers the question with a no, the same as the NO button tried next.
  Tap(Key::Back);
  EXPECT_FALSE(Pause().quitQuestion->activeSelf()) << "Back stays in the game";
  Tap(Key::Escape);
  Click("QuitNo");
  EXPECT_FALSE(Pause().quitQuestion->activeSelf());
  EXPECT_FALSE(engine.quitRequested()) << "NO stays";
  // The question was closed by NO, so this Escape opens it again and the second one confirms it.
  Tap(Key::Escape);
  Tap(Key::Escape);
  EXPECT_TRUE(engine.quitRequested()) << "Escape twice quits";
}

TEST_F(PauseTest, YesOnTheQuitQuestionQuits) {
  LoadGame();
  Frames(2);
  Tap(Key::Escape);
  EXPECT_FALSE(engine.quitRequested());
  Click("QuitYes");
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(PauseTest, OutsideTheHomeScreenAndALevelEscapeQuitsAtOnce) {
  LoadGame();
  Frames(2);
  // The state is set by hand, without a real game over, so the result depends on the state and not
  // on a panel being shown.
  GameManager::gameState = GameState::GameOver;
  Tap(Key::Escape);
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_FALSE(Pause().quitQuestion->activeSelf());
}

TEST_F(PauseTest, EscapeQuitsFromTheLoadingScreen) {
  engine.scenes().LoadScene(content::kLoadingSceneIndex);
  // One frame builds the loading scene. Waiting longer could bring up the game scene, where Escape
  // asks first.
  Frames(1);
  Tap(Key::Escape);
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(PauseTest, NothingPausesOutsideALevelInPlay) {
  LoadGame();
  Frames(2);
  input.LoseFocus();
  // Two requests, a lost focus and a direct call, must both be dropped rather than kept until a
  // level starts. Three frames give a late pause the chance to show.
  Pause().Pause();
  Frames(3);
  EXPECT_EQ(GameManager::gameState, GameState::Start);
  EXPECT_FALSE(engine.paused());
}

}  // namespace
