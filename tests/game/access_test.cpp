// Playing as one's hands and eyes need: keys and pad buttons remapped in the settings and kept,
// hold-to-steer, reduced motion, the text size.
#include <gtest/gtest.h>

#include <string>

#include "content/UiLayout.h"
#include "content/UiWidgets.h"
#include "engine/input/event_input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/KeyBindings.h"
#include "game/core/PauseManager.h"
#include "game/core/Settings.h"
#include "game/presentation/CameraShake.h"
#include "game/ui/HomePanel.h"
#include "game/ui/SettingsPanel.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/FuelBar.h"
#include "support/game_fixture.h"

using engine::Key;
using game::Action;
using game::GameManager;

namespace {

class AccessTest : public test::GameFixture {
 protected:
  ~AccessTest() override { game::settings::SetSystemReducedMotion(false); }
  void Home() {
    LoadGame();
    Frames(60);
  }
  void StartLevel() {
    Home();
    engine.scene().FindObjectOfType<game::HomePanel>()->Play();
    for (int i = 0; i < 150 && !GameManager::IsPlaying(); ++i) Frames(1);
    ASSERT_TRUE(GameManager::IsPlaying());
  }
  game::SettingsPanel& Settings() { return *engine.scene().FindObjectOfType<game::SettingsPanel>(true); }
  game::PauseManager& Pause() { return *engine.scene().FindObjectOfType<game::PauseManager>(); }
  void TapKey(Key key) {
    input.TapKey(key);
    Frames(1);
  }
  /// The controls page, waiting for the key (or pad button) of `action`.
  void Listen(Action action, bool pad) {
    Pause().OpenSettings();
    Frames(1);
    Settings().ShowPage(game::SettingsPanel::Page::Controls);
    Settings().Listen(action, pad);
    Frames(1);
  }
  std::string Shown(Action action, bool pad) {
    const auto& view = Settings().keys[static_cast<size_t>(action)];
    return (pad ? view.pad : view.key)->plainText();
  }
};

TEST_F(AccessTest, AKeyChosenInTheSettingsIsStoredAndDoesItsActionAfterARestart) {
  Home();
  Listen(Action::Pause, false);
  EXPECT_TRUE(Settings().listening());
  TapKey(Key::Q);
  EXPECT_FALSE(Settings().listening());
  EXPECT_EQ(prefs.GetString("KeyPause"), "Q");
  EXPECT_EQ(Shown(Action::Pause, false), "Q");
  Settings().Close();

  // A fresh start of the game scene from the same store: Q pauses, P does not any more.
  StartLevel();
  TapKey(Key::P);
  Frames(1);
  EXPECT_FALSE(engine.paused()) << "P is no longer the pause key";
  TapKey(Key::Q);
  Frames(1);
  EXPECT_TRUE(engine.paused());
}

TEST_F(AccessTest, WhileAKeyIsAwaitedEscapeAndEnterAreTakenNotObeyed) {
  Home();
  Listen(Action::Restart, false);
  TapKey(Key::Escape);
  EXPECT_TRUE(Settings().isOpen()) << "Escape became the key, it did not close the settings";
  EXPECT_EQ(prefs.GetString("KeyRestart"), "Escape");
  // Escape was Back's: Back takes Restart's old key, R, so that no two actions share one.
  EXPECT_EQ(prefs.GetString("KeyBack"), "R");
  Settings().Listen(Action::Confirm, false);
  Frames(1);
  TapKey(Key::Enter);
  EXPECT_EQ(game::BoundKey(prefs, Action::Confirm, false), Key::Enter);
  EXPECT_TRUE(Settings().isOpen()) << "Enter pressed no button while it was being chosen";
}

TEST_F(AccessTest, PadButtonsAreChosenApartFromKeysAndTheResetGivesBackEveryDefault) {
  Home();
  Listen(Action::Confirm, true);
  TapKey(Key::K);  // a keyboard key does not answer a pad slot
  EXPECT_TRUE(Settings().listening());
  TapKey(Key::PadX);
  EXPECT_EQ(prefs.GetString("PadConfirm"), "PadX");
  EXPECT_EQ(Shown(Action::Confirm, true), "X");
  EXPECT_EQ(Shown(Action::SteerLeft, true), "\u271a \u2190");
  EXPECT_EQ(Shown(Action::SteerLeft, false), "\u2190");
  Settings().ResetKeys();
  for (const game::ActionInfo& info : game::kActions) {
    EXPECT_FALSE(prefs.HasKey(info.keyName)) << info.keyName;
    EXPECT_FALSE(prefs.HasKey(info.padName)) << info.padName;
  }
  EXPECT_EQ(Shown(Action::Confirm, true), "A");
}

TEST_F(AccessTest, RemappedSteeringKeysMoveTheVirtualFinger) {
  // The window's event source: keys held move a finger that steers; the steering keys are the stored ones.
  engine::EventInputSource source;
  source.SetScreen({1080, 1920});
  source.SetFrameTime(0.1f);
  source.SteerBy(&engine.input());
  engine.input().SetSource(&source);
  game::Bind(prefs, Action::SteerRight, false, Key::D);
  game::ApplyBindings(engine);
  engine::InputState state;
  source.SetKey(Key::Right, true, false);
  source.Sample(1, state);
  EXPECT_FALSE(state.pointerHeld) << "the old key steers no more";
  source.SetKey(Key::Right, false, false);
  source.SetKey(Key::D, true, false);
  source.Sample(2, state);
  source.Sample(3, state);
  EXPECT_TRUE(state.pointerHeld);
  EXPECT_GT(state.pointerPosition.x, 540.0f);
  engine.input().SetSource(&input);
}

TEST_F(AccessTest, HoldToSteerSteersTowardTheHalfHeldAndOnlyWhenItIsOn) {
  const struct {
    bool on;
    float at;     // where the finger is held still, as a share of the screen's width
    int towards;  // which way the car goes: -1, 0, +1
  } cases[] = {{true, 0.8f, 1}, {true, 0.2f, -1}, {false, 0.8f, 0}, {false, 0.2f, 0}};
  for (auto [on, at, towards] : cases) {
    SCOPED_TRACE(std::string(on ? "on" : "off") + " at " + std::to_string(at));
    prefs.SetInt(game::settings::kHoldToSteer, on ? 1 : 0);
    StartLevel();
    auto& car = game::CarController::Instance();
    const float start = car.transform().position().x;
    input.Press(
        {at * static_cast<float>(engine.screen().width), static_cast<float>(engine.screen().height) * 0.3f});
    Frames(40);
    const float moved = car.transform().position().x - start;
    input.Release();
    Frames(1);
    if (towards == 0)
      EXPECT_NEAR(moved, 0.0f, 0.01f);
    else
      EXPECT_GT(moved * static_cast<float>(towards), 1.0f);
  }
}

TEST_F(AccessTest, ReducedMotionStopsTheShakeAndTheFlashingAndShortensTheFades) {
  using game::settings::kReduceMotion;
  EXPECT_TRUE(game::CameraShake::Allowed());
  game::settings::SetSystemReducedMotion(true);  // a browser that asks for calm
  EXPECT_FALSE(game::CameraShake::Allowed());
  prefs.SetInt(kReduceMotion, 0);  // the player's own choice wins
  EXPECT_TRUE(game::CameraShake::Allowed());
  prefs.SetInt(kReduceMotion, 1);
  EXPECT_FALSE(game::CameraShake::Allowed());

  // The fade into play: a quarter second instead of a second.
  Home();
  engine.scene().FindObjectOfType<game::HomePanel>()->Play();
  Frames(static_cast<int>(game::HomePanel::kCalmFadeSeconds * 60.0f) + 3);
  EXPECT_TRUE(GameManager::IsPlaying());

  // A low tank: the gauge holds its warning colour still, frame after frame.
  game::FuelBar& fuel = *Manager().fuelBar;
  fuel.fillImg->SetFillAmount(0.1f);
  glm::vec4 first{0.0f};
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    if (i == 0) first = fuel.fillImg->color();
    EXPECT_EQ(fuel.fillImg->color(), first) << "frame " << i;
  }
  EXPECT_EQ(first.w, 1.0f);
  EXPECT_TRUE(fuel.lowFuelCue->activeSelf()) << "the words still say it";
}

TEST_F(AccessTest, TheTextSizeStepsThroughItsThreeSizesAndLabelsGrowWithIt) {
  Home();
  Pause().OpenSettings();
  Frames(1);
  const auto font = [&] { return Settings().textSize->fontSize(); };
  const int small = font();
  for (int expected : {125, 150, 100}) {
    Pause().OpenSettings();
    Frames(1);
    Settings().NextTextSize();
    EXPECT_EQ(prefs.GetInt(game::settings::kTextSize), expected);
    Frames(3);  // from the home screen the screens are built again at once, the settings open
    EXPECT_TRUE(Settings().isOpen()) << expected;
    EXPECT_EQ(Settings().textSize->plainText(), std::to_string(expected) + "%");
    if (expected != 100) {
      EXPECT_GT(font(), small) << expected;
    }
  }
  EXPECT_EQ(font(), small);
}

TEST_F(AccessTest, ACardThatCanBeBoughtSaysSoWithAnArrowBesideItsColour) {
  prefs.SetInt("Coin", 200);  // the fuel tank (150), the armour and the gearbox (100), not the guns (250)
  Home();
  const struct {
    const char* card;
    bool affordable;
  } cards[] = {
      {"FuelTankButton", true}, {"GunButton", false}, {"ArmorButton", true}, {"TransmissionButton", true}};
  for (auto [card, affordable] : cards) {
    engine::GameObject* object = engine.scene().Find(card);
    ASSERT_NE(object, nullptr) << card;
    const engine::Transform* badge = object->transform().Find("Affordable");
    ASSERT_NE(badge, nullptr) << card;
    EXPECT_EQ(badge->gameObject().activeSelf(), affordable) << card;
  }
}

}  // namespace
