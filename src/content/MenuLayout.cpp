// The menus over the game: the pause panel, the settings panel with its reset question, and the
// round controls that open them from the top-right corner of the HUD and of the home screen.
#include <string>

#include "content/UiPanels.h"
#include "content/UiWidgets.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_frame.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/GameManager.h"
#include "game/core/PauseManager.h"
#include "game/core/Settings.h"
#include "game/presentation/GameSounds.h"
#include "game/ui/HomePanel.h"
#include "game/ui/SettingsPanel.h"

namespace content::ui {

namespace {

constexpr glm::vec4 kSteel{0.36f, 0.44f, 0.60f, 1.0f};
constexpr glm::vec4 kTrack{0.0f, 0.0f, 0.0f, 0.45f};

/// Calls `action` on `target` at each click, while the target lives.
template <class T>
void OnClick(engine::Button& button, T& target, void (T::*action)()) {
  button.onClick.AddListener([target = engine::Handle<T>(&target), action] {
    if (target) (target.get()->*action)();
  });
}

/// A round control left of the coin counter in the top-right corner: a dark disc with an icon.
engine::Button& AddCornerButton(engine::Scene& scene, engine::Transform& parent, const char* name,
                                const char* icon) {
  engine::GameObject& object =
      Rect(scene, name, parent, {kTopRight, kTopRight, {-56.0f - kCoinCounterWidth, -50.0f}, {104, 104}});
  engine::Image& face = AddImage(object, "circle", kCard, true);
  AddImage(Rect(scene, "Icon", object.transform(), {kCentre, kCentre, {0, 0}, {64, 64}}), icon, kWhite);
  auto& button = object.AddComponent<engine::Button>();
  button.SetTargetGraphic(&face);
  button.onClick.AddListener([] { game::PlaySound(game::Sound::Button); });
  return button;
}

/// A dimmer over `panel` and a card with its title on a ribbon, as the other panels have, but
/// opaque (there is much to read on it, and a menu opened over another hides the one below) and
/// clear of the top row of the screen; the ribbon stays within the card's width. Returns the card.
engine::GameObject& BuildMenuCard(engine::Scene& scene, engine::GameObject& panel, const char* titleName,
                                  const char* title, glm::vec4 ribbonColor, float height) {
  AddImage(panel, "", {0.02f, 0.02f, 0.05f, 0.65f}, true);
  engine::GameObject& card =
      Rect(scene, "Card", panel.transform(), {kCentre, kCentre, {0, -40}, {960, height}});
  AddSliced(card, "panel", {kCard.x, kCard.y, kCard.z, 1.0f}, kPanelBorder);
  engine::GameObject& ribbon = Rect(scene, "Ribbon", card.transform(), {kTop, kCentre, {0, 0}, {880, 170}});
  AddSliced(ribbon, "panel", ribbonColor, kPanelBorder);
  AddShadowedText(scene, Rect(scene, titleName, ribbon.transform(), {kCentre, kCentre, {0, 4}, {820, 150}}),
                  title, 92, kWhite);
  return card;
}

/// A labelled button with an icon to the left of its label.
engine::Button& AddMenuButton(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                              float y, glm::vec4 color, const std::string& label, const char* icon,
                              glm::vec4 ink) {
  engine::GameObject& object = Rect(scene, name, parent, {kCentre, kCentre, {0, y}, {680, 190}});
  engine::Button& button = AddButton(scene, object, "button", color, label, 72, ink);
  ShiftLabel(object, 50.0f);
  AddImage(Rect(scene, "Icon", object.transform(), {kLeft, kCentre, {100.0f, 8.0f}, {76, 76}}), icon, ink);
  return button;
}

/// A small square button with one sign on it ("-", "+").
engine::Button& AddStepButton(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                              glm::vec2 at, const char* sign) {
  engine::GameObject& object = Rect(scene, name, parent, {kCentre, kCentre, at, {110, 110}});
  return AddButton(scene, object, "button", kSteel, std::string("<b>") + sign + "</b>", 64, kWhite);
}

/// A row's icon and name on the left of the card.
void AddRowName(engine::Scene& scene, engine::Transform& card, const std::string& name, float y,
                const char* icon) {
  AddImage(Rect(scene, name + "Icon", card, {kCentre, kCentre, {-390.0f, y}, {72, 72}}), icon, kMuted);
  AddText(Rect(scene, name + "Name", card, {kLeft, kLeft, {135.0f, y}, {420, 90}}), name, 50, kWhite,
          engine::TextAlignment::MiddleLeft);
}

/// "Sound" or "Music" with the percentage, then [-] a bar [+].
game::SettingsPanel::VolumeView AddVolumeRow(engine::Scene& scene, engine::Transform& card,
                                             game::SettingsPanel& panel, const std::string& name, float y,
                                             const char* icon, const char* key) {
  AddRowName(scene, card, name, y, icon);
  engine::Handle<game::SettingsPanel> settings(&panel);
  AddStepButton(scene, card, name + "Down", {45.0f, y}, "\u2013").onClick.AddListener([settings, key] {
    if (settings) settings->ChangeVolume(key, -1);
  });
  AddStepButton(scene, card, name + "Up", {370.0f, y}, "+").onClick.AddListener([settings, key] {
    if (settings) settings->ChangeVolume(key, 1);
  });
  engine::GameObject& bar =
      Rect(scene, name + "Bar", card, {kCentre, kCentre, {207.0f, y + 4.0f}, {180, 48}});
  AddPill(bar, kTrack, 48.0f);
  engine::Image& fill = AddPill(Fill(scene, "Fill", bar.transform(), 7.0f), kGold, 34.0f);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  fill.SetFillOrigin(engine::FillOrigin::Left);
  engine::Text& value = AddText(Rect(scene, name + "Value", card, {kCentre, kCentre, {-95.0f, y}, {150, 90}}),
                                "100%", 44, kGold, engine::TextAlignment::MiddleRight);
  return {&fill, &value};
}

/// "Haptics" or "Camera shake": a switch that reads ON or OFF.
game::SettingsPanel::SwitchView AddSwitchRow(engine::Scene& scene, engine::Transform& card,
                                             game::SettingsPanel& panel, const std::string& name, float y,
                                             const char* icon, const char* key) {
  AddRowName(scene, card, name, y, icon);
  engine::GameObject& object =
      Rect(scene, name + "Switch", card, {kCentre, kCentre, {265.0f, y}, {300, 120}});
  engine::Button& button = AddButton(scene, object, "button", kGreen, "<b>ON</b>", 56, kWhite);
  button.onClick.AddListener([settings = engine::Handle<game::SettingsPanel>(&panel), key] {
    if (settings) settings->Toggle(key);
  });
  return {button.image(), ButtonLabel(object)};
}

/// The question before a reset, over the settings card.
engine::GameObject& BuildResetQuestion(engine::Scene& scene, engine::GameObject& panel,
                                       game::SettingsPanel& settings) {
  engine::GameObject& question = Fill(scene, "ResetQuestion", panel.transform());
  engine::GameObject& card = BuildMenuCard(scene, question, "ResetTitle", "<b>RESET?</b>", kRed, 760.0f);
  engine::Transform& t = card.transform();
  AddText(Rect(scene, "Question", t, {kCentre, kCentre, {0, 165}, {820, 200}}),
          "Start again from level 1, with no coins and no upgrades?", 52, kWhite);
  AddText(Rect(scene, "Backup", t, {kCentre, kCentre, {0, -15}, {820, 110}}),
          "Your settings stay, and a backup of the old save is kept.", 40, kMuted);
  engine::GameObject& reset = Rect(scene, "ResetYes", t, {kCentre, kCentre, {-195, -220}, {360, 180}});
  OnClick(AddButton(scene, reset, "button", kRed, "<b>RESET</b>", 68, kWhite), settings,
          &game::SettingsPanel::ConfirmReset);
  engine::GameObject& keep = Rect(scene, "ResetNo", t, {kCentre, kCentre, {195, -220}, {360, 180}});
  engine::Button& keepButton = AddButton(scene, keep, "button", kGreen, "<b>KEEP</b>", 68, kWhite);
  keepButton.SetDefaultFocus(true);
  OnClick(keepButton, settings, &game::SettingsPanel::CancelReset);
  question.SetActive(false);
  return question;
}

game::SettingsPanel& BuildSettings(engine::Scene& scene, engine::GameObject& panel) {
  auto& settings = panel.AddComponent<game::SettingsPanel>();
  settings.onColor = kGreen;
  settings.offColor = {0.40f, 0.44f, 0.52f, 1.0f};
  engine::GameObject& card = BuildMenuCard(scene, panel, "SettingsTitle", "<b>SETTINGS</b>", kSteel, 1240.0f);
  engine::Transform& t = card.transform();
  namespace keys = game::settings;
  settings.sound = AddVolumeRow(scene, t, settings, "Sound", 400.0f, "speaker", keys::kSoundVolume);
  settings.music = AddVolumeRow(scene, t, settings, "Music", 240.0f, "note", keys::kMusicVolume);
  settings.haptics = AddSwitchRow(scene, t, settings, "Haptics", 80.0f, "hand", keys::kHaptics);
  settings.shake = AddSwitchRow(scene, t, settings, "Camera shake", -80.0f, "camera", keys::kShake);

  engine::GameObject& reset = Rect(scene, "ResetProgress", t, {kCentre, kCentre, {0, -265}, {640, 150}});
  OnClick(AddButton(scene, reset, "button", {0.78f, 0.22f, 0.22f, 1.0f}, "<b>RESET PROGRESS</b>", 52, kWhite),
          settings, &game::SettingsPanel::AskReset);
  engine::GameObject& done = Rect(scene, "SettingsDone", t, {kCentre, kCentre, {0, -455}, {560, 190}});
  engine::Button& doneButton = AddButton(scene, done, "button", kGreen, "<b>DONE</b>", 84, kWhite);
  doneButton.SetDefaultFocus(true);
  OnClick(doneButton, settings, &game::SettingsPanel::Close);
  settings.confirm = &BuildResetQuestion(scene, panel, settings);
  return settings;
}

/// "Quit the game?" with YES and NO, over the home screen.
engine::GameObject& BuildQuitQuestion(engine::Scene& scene, engine::Transform& canvas,
                                      game::PauseManager& pause) {
  engine::GameObject& question = Panel(scene, canvas, "QuitQuestion");
  engine::GameObject& card = BuildMenuCard(scene, question, "QuitTitle", "<b>QUIT?</b>", kRed, 560.0f);
  engine::Transform& t = card.transform();
  AddText(Rect(scene, "Question", t, {kCentre, kCentre, {0, 70}, {820, 110}}), "Quit the game?", 60, kWhite);
  engine::GameObject& yes = Rect(scene, "QuitYes", t, {kCentre, kCentre, {-195, -120}, {360, 180}});
  OnClick(AddButton(scene, yes, "button", kRed, "<b>YES</b>", 68, kWhite), pause, &game::PauseManager::Quit);
  engine::GameObject& no = Rect(scene, "QuitNo", t, {kCentre, kCentre, {195, -120}, {360, 180}});
  engine::Button& stay = AddButton(scene, no, "button", kGreen, "<b>NO</b>", 68, kWhite);
  stay.SetDefaultFocus(true);
  OnClick(stay, pause, &game::PauseManager::StayInTheGame);
  return question;
}

void BuildPause(engine::Scene& scene, engine::GameObject& panel, game::PauseManager& pause) {
  engine::GameObject& card = BuildMenuCard(scene, panel, "PauseTitle", "<b>PAUSED</b>", kOrange, 900.0f);
  engine::Transform& t = card.transform();
  engine::Button& resume =
      AddMenuButton(scene, t, "ResumeButton", 180.0f, kGreen, "<b>RESUME</b>", "play", kWhite);
  resume.SetDefaultFocus(true);
  OnClick(resume, pause, &game::PauseManager::Resume);
  OnClick(AddMenuButton(scene, t, "RestartButton", -50.0f, kGold, "<b>RESTART</b>", "retry", kNight), pause,
          &game::PauseManager::Restart);
  OnClick(AddMenuButton(scene, t, "SettingsButton", -280.0f, kSteel, "<b>SETTINGS</b>", "gear", kWhite),
          pause, &game::PauseManager::OpenSettings);
}

}  // namespace

void BuildMenus(engine::Scene& scene, engine::Transform& canvas, GameUi& ui) {
  engine::GameObject& pausePanel = Panel(scene, canvas, "PausePanel");
  engine::GameObject& settingsPanel = Panel(scene, canvas, "SettingsPanel");
  game::SettingsPanel& settings = BuildSettings(scene, settingsPanel);

  engine::GameObject& pauseObject = scene.CreateObject("Pause");
  auto& pause = pauseObject.AddComponent<game::PauseManager>();
  pause.pausePanel = &pausePanel;
  pause.settings = &settings;
  pause.home = ui.home;
  BuildPause(scene, pausePanel, pause);
  pause.quitQuestion = &BuildQuitQuestion(scene, canvas, pause);

  OnClick(AddCornerButton(scene, ui.hudPanel->transform(), kPauseButtonName, "pause"), pause,
          &game::PauseManager::Pause);
  // Where keys and gamepads are: a frame round the focused button.
  engine::GameObject& frame = Fill(scene, "FocusFrame", canvas);
  AddSliced(frame, "focus", kWhite, 34.0f);
  frame.SetActive(false);
  pauseObject.AddComponent<engine::FocusFrame>().frame = &frame;

  // Settings from the home screen only while it waits for the player, not while it fades into play.
  AddCornerButton(scene, ui.homePanel->transform(), kSettingsButtonName, "gear")
      .onClick.AddListener([pause = engine::Handle<game::PauseManager>(&pause), home = ui.home] {
        if (pause && game::GameManager::IsStart() && !(home && home->fading())) pause->OpenSettings();
      });
}

}  // namespace content::ui
