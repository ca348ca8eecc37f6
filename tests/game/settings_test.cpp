// The settings panel: volumes and switches stored and in force at once, the reset of the
// progress behind its question, and what the sound director does with the volumes and the pause.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/UiLayout.h"
#include "engine/platform/audio.h"
#include "engine/prefs/open_preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/PauseManager.h"
#include "game/core/Settings.h"
#include "game/presentation/GameSounds.h"
#include "game/presentation/SoundDirector.h"
#include "game/ui/HomePanel.h"
#include "game/ui/SettingsPanel.h"
#include "support/game_fixture.h"

using engine::AudioBus;
using game::GameManager;
using game::GameState;
namespace settings = game::settings;

namespace {

// Works the settings through the controls on screen and then compares three places: the stored
// preferences, the recorded audio and the panel's own display.
class SettingsTest : public test::GameFixture {
 protected:
  // The recorder is installed before a test loads the game, so the volumes set while the scene
  // comes up are recorded too. Audio owns it, and the member below is just a reference to it.
  SettingsTest()
      : audio(dynamic_cast<engine::RecordingAudio&>(
            engine::Audio::SetCurrent(std::make_unique<engine::RecordingAudio>()))) {}

  void Open() {
    LoadGame();
    Frames(60);  // the home screen's controls are up
    Click(content::kSettingsButtonName);
    ASSERT_TRUE(Panel().isOpen());
  }
  game::SettingsPanel& Panel() { return *engine.scene().FindObjectOfType<game::SettingsPanel>(true); }
  void Click(const std::string& name) {
    engine::GameObject* object = engine.scene().Find(name);
    ASSERT_NE(object, nullptr) << name;
    input.Press(object->GetComponent<engine::RectTransform>()->screenRect().center());
    input.Release();
    Frames(1);
  }
  bool Shown(const std::string& name) {
    engine::GameObject* object = engine.scene().Find(name);
    // An object that is switched on but lies below a hidden page does not count as shown, which is
    // why the whole chain of parents is asked.
    return object && object->activeInHierarchy();
  }

  engine::RecordingAudio& audio;
};

TEST_F(SettingsTest, VolumesStepByTenthsAndAreHeardAtOnce) {
  Open();
  // The rows build on one another. Sound starts full, so one step up stays at 1.0 and three down
  // give 0.7. Music goes to 0.9, then eleven steps down stop at 0 instead of going below, and one
  // up gives 0.1. Changing the order changes the expected values.
  const struct {
    const char* button;
    int presses;
    const char* key;
    AudioBus bus;
    float volume;
    const char* shown;
  } steps[] = {
      {"SoundUp", 1, settings::kSoundVolume, AudioBus::Effects, 1.0f, "100%"},
      {"SoundDown", 3, settings::kSoundVolume, AudioBus::Effects, 0.7f, "70%"},
      {"MusicDown", 1, settings::kMusicVolume, AudioBus::Music, 0.9f, "90%"},
      {"MusicDown", 11, settings::kMusicVolume, AudioBus::Music, 0.0f, "0%"},
      {"MusicUp", 1, settings::kMusicVolume, AudioBus::Music, 0.1f, "10%"},
  };
  for (const auto& step : steps) {
    for (int i = 0; i < step.presses; ++i) Click(step.button);
    // Stored as the float nearest the tenth, which `prefs show` prints as "0.7", not "0.70000005".
    EXPECT_EQ(prefs.GetFloat(step.key, -1.0f), step.volume) << step.button;
    EXPECT_FLOAT_EQ(audio.BusVolume(step.bus), step.volume) << step.button;
    // Picks the row of the panel that belongs to the bus, so a press that moved the other volume's
    // display would be noticed.
    const auto& view = step.bus == AudioBus::Music ? Panel().music : Panel().sound;
    EXPECT_EQ(view.text->text(), step.shown) << step.button;
    EXPECT_FLOAT_EQ(view.bar->fillAmount(), step.volume) << step.button;
  }
}

TEST_F(SettingsTest, SwitchesTurnOverAndSaySoInWords) {
  Open();
  using View = game::SettingsPanel::SwitchView;
  const struct {
    const char* page;  // the button that leads to the switch's page, if any
    const char* button;
    const char* key;
    // A pointer to a member, so the table can name the switch before the scene, and with it the
    // panel, is looked at.
    View game::SettingsPanel::*view;
    bool on;  // at first
  } switches[] = {
      {nullptr, "HapticsSwitch", settings::kHaptics, &game::SettingsPanel::haptics, true},
      {"AccessButton", "ShakeSwitch", settings::kShake, &game::SettingsPanel::shake, true},
      {"AccessButton", "ReduceMotionSwitch", settings::kReduceMotion, &game::SettingsPanel::reduceMotion,
       false},
      {"AccessButton", "HoldToSteerSwitch", settings::kHoldToSteer, &game::SettingsPanel::holdToSteer, false},
  };
  for (auto [page, button, key, member, on] : switches) {
    // Three switches share one page. The page is opened for the first of them and stays open for
    // the other two.
    if (page && !Shown("AccessPage")) Click(page);
    const View& view = Panel().*member;
    EXPECT_EQ(view.text->text(), on ? "<b>ON</b>" : "<b>OFF</b>") << button;
    // Two clicks bring a switch back to where it began. Starting from on, it stores 0 and then 1,
    // so both directions are covered and the next row starts from an unchanged panel.
    Click(button);
    EXPECT_EQ(prefs.GetInt(key, -1), on ? 0 : 1) << button;
    EXPECT_EQ(view.text->text(), on ? "<b>OFF</b>" : "<b>ON</b>") << button;
    EXPECT_EQ(view.face->color(), on ? Panel().offColor : Panel().onColor) << button;
    Click(button);
    EXPECT_EQ(prefs.GetInt(key, -1), on ? 1 : 0) << button;
  }
  // Back leaves the page for the first one, then the settings.
  Panel().Back();
  EXPECT_TRUE(Shown("MainPage"));
  EXPECT_FALSE(Shown("AccessPage"));
  Panel().Back();
  EXPECT_FALSE(Panel().isOpen());
}

TEST_F(SettingsTest, StoredSettingsAreShownAndInForceFromTheStart) {
  // Set before Open, so the values have to be picked up at the load, without a control being
  // touched.
  prefs.SetFloat(settings::kSoundVolume, 0.3f);
  prefs.SetFloat(settings::kMusicVolume, 7.0f);  // out of range: taken as full
  prefs.SetInt(settings::kShake, 0);
  Open();
  EXPECT_FLOAT_EQ(audio.BusVolume(AudioBus::Effects), 0.3f);
  // The stored 7.0 is brought into range when it is read, so the bus gets 1.0.
  EXPECT_FLOAT_EQ(audio.BusVolume(AudioBus::Music), 1.0f);
  EXPECT_EQ(Panel().sound.text->text(), "30%");
  EXPECT_EQ(Panel().shake.text->text(), "<b>OFF</b>");
  Click("SettingsDone");
  EXPECT_FALSE(Panel().isOpen());
}

TEST_F(SettingsTest, ResettingAsksFirstThenClearsTheProgressButKeepsABackupAndTheSettings) {
  std::string problem;
  // A real store in the test's folder instead of the fixture's, because the backup checked at the
  // end is a file.
  std::unique_ptr<engine::Preferences> stored = engine::OpenPreferences(folder.Path(), &problem);
  ASSERT_TRUE(problem.empty()) << problem;
  engine.SetPrefs(stored.get());
  stored->SetInt("Level", 5);
  stored->SetInt("Coin", 300);
  stored->SetInt("GunIdx", 2);
  stored->SetFloat(settings::kSoundVolume, 0.4f);
  stored->SetInt(settings::kHaptics, 0);
  // Written out before the reset, so that the old progress is on disk and there is something for
  // the backup to hold.
  ASSERT_TRUE(stored->Save());
  Open();
  ASSERT_EQ(GameManager::Level, 5);

  Click("ResetProgress");
  EXPECT_TRUE(Shown("ResetQuestion"));
  Click("ResetNo");
  EXPECT_FALSE(Shown("ResetQuestion"));
  EXPECT_EQ(stored->GetInt("Level", 1), 5) << "nothing changes without a yes";

  Click("ResetProgress");
  const int loads = engine.scenes().loadCount();
  // Yes clears the progress and loads the game again. The static values checked below have to
  // start over as well, not just the stored ones.
  Click("ResetYes");
  Frames(2);
  EXPECT_EQ(engine.scenes().loadCount(), loads + 1) << "the game starts afresh";
  EXPECT_EQ(GameManager::Level, 1);
  EXPECT_EQ(GameManager::Coin, 0);
  EXPECT_EQ(GameManager::GunIdx, -1);
  // The key itself is gone, not set to 1, so later reads fall back on their defaults.
  EXPECT_FALSE(stored->HasKey("Level"));
  EXPECT_FLOAT_EQ(stored->GetFloat(settings::kSoundVolume, 1.0f), 0.4f) << "the settings stay";
  EXPECT_EQ(stored->GetInt(settings::kHaptics, 1), 0);
  // The backup is read as raw text: both the name of the key and the old 300 coins must still be
  // in it.
  const std::string backup = test::ReadBytes(folder.Path() / "prefs.json.bak");
  EXPECT_NE(backup.find("\"Level\""), std::string::npos) << backup;
  EXPECT_NE(backup.find("300"), std::string::npos) << backup;
  // The engine must let go of the local store before the end of the test destroys it.
  engine.SetPrefs(&prefs);
}

TEST_F(SettingsTest, AResetFromThePauseWinsOverACoinCountCutShort) {
  LoadGame();
  Frames(60);
  engine.scene().FindObjectOfType<game::HomePanel>()->Play();
  for (int i = 0; i < 120 && !GameManager::IsPlaying(); ++i) Frames(1);
  // Were the goal of 50 stored during the unload, after the reset had cleared the coins, the
  // player would start afresh with money. The order of the two is what this test holds fixed.
  Manager().UpdateCoin(50);  // a count that the unload cuts short would store its goal
  auto& pause = *engine.scene().FindObjectOfType<game::PauseManager>();
  pause.Pause();
  Frames(2);
  pause.OpenSettings();
  Frames(1);
  Click("ResetProgress");
  Click("ResetYes");
  Frames(3);
  EXPECT_EQ(GameManager::gameState, GameState::Start);
  // The reset was asked for during a pause, so the reload also has to lift it, or the home screen
  // would stand still.
  EXPECT_FALSE(engine.paused());
  EXPECT_EQ(GameManager::Coin, 0);
  EXPECT_EQ(prefs.GetInt("Coin", 0), 0);
}

TEST_F(SettingsTest, TheHomeScreensControlOpensTheSettingsOnlyWhileItWaits) {
  LoadGame();
  Frames(60);
  engine.scene().FindObjectOfType<game::HomePanel>()->Play();
  // One frame into the fade the control is still in the scene and can be clicked, but the click
  // must have no effect.
  Frames(1);
  Click(content::kSettingsButtonName);
  EXPECT_FALSE(Panel().isOpen()) << "not while the screen fades into play";
}

TEST_F(SettingsTest, ThePauseHushesTheEngineAndLowersTheMusic) {
  LoadGame();
  Frames(60);
  engine.scene().FindObjectOfType<game::HomePanel>()->Play();
  for (int i = 0; i < 120 && !GameManager::IsPlaying(); ++i) Frames(1);
  Frames(2);
  // Searches from the newest voice back, since the list also holds voices that have stopped. The
  // index is unsigned, so it is tested before it is lowered and an empty list ends at once.
  auto playing = [&](const char* sound) -> const engine::RecordingAudio::Voice* {
    for (size_t i = audio.Voices().size(); i-- > 0;)
      if (audio.Voices()[i].sound == sound && audio.Voices()[i].playing) return &audio.Voices()[i];
    return nullptr;
  };
  ASSERT_NE(playing("engine"), nullptr);
  ASSERT_NE(playing("music_drive"), nullptr);
  // The gain is copied as a number. The voice is looked up again later, because the recorder's
  // list may have grown in the meantime.
  const float loud = playing("music_drive")->params.gain;
  engine.scene().FindObjectOfType<game::PauseManager>()->Pause();
  Frames(2);
  // The engine's voice stops altogether, while the music goes on at its earlier gain times
  // kPausedMusic.
  EXPECT_EQ(playing("engine"), nullptr);
  EXPECT_FLOAT_EQ(playing("music_drive")->params.gain, loud * game::SoundDirector::kPausedMusic);
  engine.scene().FindObjectOfType<game::PauseManager>()->Resume();
  Frames(2);
  // After the resume an engine voice must be playing again, and the music must be back at exactly
  // its earlier gain, not lowered a second time.
  EXPECT_NE(playing("engine"), nullptr);
  EXPECT_FLOAT_EQ(playing("music_drive")->params.gain, loud);
}

TEST(SoundDirectorTest, TheHumRisesAndFallsWithTheSpeed) {
  // Around the base speed of 15 the pitch moves by 0.03 per unit: 12 gives 1 - 0.09 = 0.91 and 25
  // gives 1 + 0.3 = 1.3. The last two cases lie far outside and stop at the limits of 0.6 and 1.8.
  const struct {
    float speed, pitch;
  } cases[] = {{15.0f, 1.0f}, {12.0f, 0.91f}, {25.0f, 1.3f}, {-50.0f, 0.6f}, {200.0f, 1.8f}};
  for (auto [speed, pitch] : cases)
    EXPECT_NEAR(game::SoundDirector::HumPitch(speed, 15.0f), pitch, 1e-5f) << speed;
}

}  // namespace
