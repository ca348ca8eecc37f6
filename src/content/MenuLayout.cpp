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

// Builds the menus and connects their buttons to the SettingsPanel and PauseManager that act on
// them. BuildMenus makes the settings first, because the PauseManager keeps a handle to them, then
// the pause menu, the quit question, the corner buttons and the focus frame. The row helpers
// return the images and texts that show a value, and the page builders store these in
// SettingsPanel, so the layout here and the values there meet in those handles. Click listeners
// hold handles to their targets and test them before calling.
constexpr glm::vec4 kSteel{0.36f, 0.44f, 0.60f, 1.0f};
constexpr glm::vec4 kTrack{0.0f, 0.0f, 0.0f, 0.45f};

/// Calls `action` on `target` at each click, while the target lives.
template <class T>
void OnClick(engine::Button& button, T& target, void (T::*action)()) {
  // The listener keeps a handle by value, not the reference, so a click after the target is
  // destroyed does nothing. It takes methods without arguments; calls such as ChangeVolume(key,
  // -1) need a lambda of their own.
  button.onClick.AddListener([target = engine::Handle<T>(&target), action] {
    if (target) (target.get()->*action)();
  });
}

/// A round control left of the coin counter in the top-right corner: a dark disc with an icon.
engine::Button& AddCornerButton(engine::Scene& scene, engine::Transform& parent, const char* name,
                                const char* icon) {
  // Measured from the top-right corner and moved left by the counter's width, so a wider counter
  // pushes the button along. The pause and settings buttons share this spot, but on different
  // panels.
  engine::GameObject& object =
      Rect(scene, name, parent, {kTopRight, kTopRight, {-56.0f - kCoinCounterWidth, -50.0f}, {104, 104}});
  engine::Image& face = AddImage(object, "circle", kCard, true);
  AddImage(Rect(scene, "Icon", object.transform(), {kCentre, kCentre, {0, 0}, {64, 64}}), icon, kWhite);
  auto& button = object.AddComponent<engine::Button>();
  button.SetTargetGraphic(&face);
  // This button is put together by hand instead of through AddButton, so it gets its click sound
  // here; the caller adds the action as a further listener.
  button.onClick.AddListener([] { game::PlaySound(game::Sound::Button); });
  return button;
}

/// A dimmer over `panel` and a card with its title on a ribbon, as the other panels have, but
/// opaque (there is much to read on it, and a menu opened over another hides the one below) and
/// clear of the top row of the screen; the ribbon stays within the card's width. Returns the card.
engine::GameObject& BuildMenuCard(engine::Scene& scene, engine::GameObject& panel,
                                  const std::string& titleName, const std::string& title,
                                  glm::vec4 ribbonColor, float height) {
  AddImage(panel, "", {0.02f, 0.02f, 0.05f, 0.65f}, true);
  engine::GameObject& card =
      Rect(scene, "Card", panel.transform(), {kCentre, kCentre, {0, -40}, {960, height}});
  AddSliced(card, "panel", {kCard.x, kCard.y, kCard.z, 1.0f}, kPanelBorder);
  // Centred on the card's top edge, so half of its 170 units stands above the card and 85 reach
  // down into it. Content has to start lower than height / 2 - 85.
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
  // Moves the label right to make room for the icon, which is centred 100 units in from the left
  // edge.
  ShiftLabel(object, 50.0f);
  AddImage(Rect(scene, "Icon", object.transform(), {kLeft, kCentre, {100.0f, 8.0f}, {76, 76}}), icon, ink);
  return button;
}

/// A small square button with one sign on it ("-", "+").
engine::Button& AddStepButton(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                              glm::vec2 at, const char* sign) {
  engine::GameObject& object = Rect(scene, name, parent, {kCentre, kCentre, at, {110, 110}});
  return AddButton(scene, object, "button", kSteel, Bold(sign), 64, kWhite);
}

/// The distance between two rows of a settings card: more room for a larger text.
float RowPitch(float pitch) {
  // Takes 40% of the growth that the text scale would give. If Scaled(150) is 200, the pitch is
  // 150 + 50 * 0.4 = 170; with unscaled text it stays 150.
  return pitch + (Scaled(pitch) - pitch) * 0.4f;
}

/// A row's icon and name (`label`, in the player's language) on the left of the card; `id` names
/// its objects.
void AddRowName(engine::Scene& scene, engine::Transform& card, const std::string& id,
                const std::string& label, float y, const char* icon, float pitch, float width = 420.0f) {
  // The icon is placed from the card's middle and the name from its left edge. On a card 960 wide
  // the icon ends at -354 and the name starts at -480 + 135 = -345, so a change of card width
  // moves them against each other.
  AddImage(Rect(scene, id + "Icon", card, {kCentre, kCentre, {-390.0f, y}, {72, 72}}), icon, kMuted);
  AddText(Rect(scene, id + "Name", card, {kLeft, kLeft, {135.0f, y}, {width, pitch - 20.0f}}), label, 50,
          kWhite, engine::TextAlignment::MiddleLeft);
}

/// "Sound" or "Music" with the percentage, then [-] a bar [+].
game::SettingsPanel::VolumeView AddVolumeRow(engine::Scene& scene, engine::Transform& card,
                                             game::SettingsPanel& panel, const std::string& id,
                                             const std::string& label, float y, float pitch, const char* icon,
                                             game::StoredKey key) {
  // The name gets 190 units instead of 420, because the percentage starts at -150: the name ends
  // at -155, just short of it.
  AddRowName(scene, card, id, label, y, icon, pitch, 190.0f);
  // A handle for the two listeners below, which pass a key and a direction and so cannot go
  // through OnClick.
  engine::Handle<game::SettingsPanel> settings(&panel);
  AddStepButton(scene, card, id + "Down", {45.0f, y}, "\u2013").onClick.AddListener([settings, key] {
    if (settings) settings->ChangeVolume(key, -1);
  });
  AddStepButton(scene, card, id + "Up", {370.0f, y}, "+").onClick.AddListener([settings, key] {
    if (settings) settings->ChangeVolume(key, 1);
  });
  // Fits between the step buttons: minus ends at 100, the bar runs from 117 to 297, and plus
  // starts at 315.
  engine::GameObject& bar = Rect(scene, id + "Bar", card, {kCentre, kCentre, {207.0f, y + 4.0f}, {180, 48}});
  AddPill(bar, kTrack, 48.0f);
  // The inset of 7 on both sides of the 48-high track leaves 34, the figure given to AddPill;
  // change the three together.
  engine::Image& fill = AddPill(Fill(scene, "Fill", bar.transform(), 7.0f), kGold, 34.0f);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  fill.SetFillOrigin(engine::FillOrigin::Left);
  // Wide enough for the longest value, "100%", and aligned right so that shorter ones keep their
  // distance from the minus button.
  engine::Text& value = AddText(Rect(scene, id + "Value", card, {kCentre, kCentre, {-87.5f, y}, {125, 90}}),
                                "100%", 40, kGold, engine::TextAlignment::MiddleRight);
  return {&fill, &value};
}

/// A button on the right of a row; its label is the row's value.
engine::Button& AddRowButton(engine::Scene& scene, engine::Transform& card, const std::string& id, float y,
                             glm::vec4 color, const std::string& label) {
  // Runs from 115 to 415, clear of a row name of the default width, which ends at 75.
  engine::GameObject& object = Rect(scene, id, card, {kCentre, kCentre, {265.0f, y}, {300, 120}});
  return AddButton(scene, object, "button", color, label, 56, kWhite);
}

/// "Haptics" or "Camera shake": a switch that reads ON or OFF.
game::SettingsPanel::SwitchView AddSwitchRow(engine::Scene& scene, engine::Transform& card,
                                             game::SettingsPanel& panel, const std::string& id,
                                             const std::string& label, float y, float pitch, const char* icon,
                                             game::StoredKey key) {
  AddRowName(scene, card, id, label, y, icon, pitch);
  engine::Button& button = AddRowButton(scene, card, id + "Switch", y, kGreen, Bold(TrC("switch", "ON")));
  button.onClick.AddListener([settings = engine::Handle<game::SettingsPanel>(&panel), key] {
    if (settings) settings->Toggle(key);
  });
  // Gives the panel both parts that tell the state: the image for its onColor or offColor, and the
  // label for the word.
  return {button.image(), ButtonLabel(button.gameObject())};
}

/// A wide button in the lower part of a card.
engine::Button& AddCardButton(engine::Scene& scene, engine::Transform& card, const std::string& id,
                              glm::vec2 at, glm::vec2 size, glm::vec4 color, const std::string& label,
                              int fontSize) {
  engine::GameObject& object = Rect(scene, id, card, {kCentre, kCentre, at, size});
  return AddButton(scene, object, "button", color, label, fontSize, kWhite);
}

/// The question before a reset, over the settings card.
engine::GameObject& BuildResetQuestion(engine::Scene& scene, engine::GameObject& panel,
                                       game::SettingsPanel& settings) {
  // A child of the settings panel itself, not of a page, so switching pages leaves it alone.
  engine::GameObject& question = Fill(scene, "ResetQuestion", panel.transform());
  engine::GameObject& card = BuildMenuCard(scene, question, "ResetTitle", Bold(Tr("RESET?")), kRed, 760.0f);
  engine::Transform& t = card.transform();
  AddText(Rect(scene, "Question", t, {kCentre, kCentre, {0, 165}, {820, 200}}),
          Tr("Start again from level 1, with no coins and no upgrades?"), 52, kWhite);
  AddText(Rect(scene, "Backup", t, {kCentre, kCentre, {0, -15}, {820, 110}}),
          Tr("Your settings stay, and a backup of the old save is kept."), 40, kMuted);
  engine::GameObject& reset = Rect(scene, "ResetYes", t, {kCentre, kCentre, {-195, -220}, {360, 180}});
  OnClick(AddButton(scene, reset, "button", kRed, Bold(Tr("RESET")), 68, kWhite), settings,
          &game::SettingsPanel::ConfirmReset);
  engine::GameObject& keep = Rect(scene, "ResetNo", t, {kCentre, kCentre, {195, -220}, {360, 180}});
  engine::Button& keepButton = AddButton(scene, keep, "button", kGreen, Bold(Tr("KEEP")), 68, kWhite);
  // The focus starts on the harmless choice, so a key or gamepad press made too soon keeps the
  // progress.
  keepButton.SetDefaultFocus(true);
  OnClick(keepButton, settings, &game::SettingsPanel::CancelReset);
  question.SetActive(false);
  return question;
}

/// A page of the settings: its own dimmer and card, hidden until shown. Returns the card.
engine::GameObject& AddPage(engine::Scene& scene, engine::GameObject& panel, game::SettingsPanel& settings,
                            game::SettingsPanel::Page page, const char* id, const std::string& title,
                            float height) {
  engine::GameObject& object = Fill(scene, id, panel.transform());
  // The page's enum value is its index, so SettingsPanel::pages needs a slot for every Page value.
  settings.pages[static_cast<size_t>(page)] = &object;
  // The main page starts switched on, so the settings open on it; the other pages wait for
  // ShowPage.
  object.SetActive(page == game::SettingsPanel::Page::Main);
  return BuildMenuCard(scene, object, (std::string(id) + "Title").c_str(), title, kSteel, height);
}

/// Sound, music, haptics, the language and the text size; the access and controls pages; the
/// reset; done.
void BuildMainPage(engine::Scene& scene, engine::GameObject& panel, game::SettingsPanel& settings) {
  const float pitch = RowPitch(150.0f);
  // Five rows plus 800 for the title and the buttons. At a pitch of 150 the card is 1550 high:
  // rows at 585, 435, 285, 135 and -15, page buttons at -195, reset at -365 and done at -550,
  // whose lower edge is 140 above the card's. A new row needs another pitch here.
  const float height = 5.0f * pitch + 800.0f;
  engine::Transform& t = AddPage(scene, panel, settings, game::SettingsPanel::Page::Main, "MainPage",
                                 Bold(Tr("SETTINGS")), height)
                             .transform();
  namespace keys = game::settings;
  // The centre of the current row, counted from the card's middle; it moves down as rows are
  // added.
  float y = height * 0.5f - 190.0f;
  settings.sound =
      AddVolumeRow(scene, t, settings, "Sound", Tr("Sound"), y, pitch, "speaker", keys::kSoundVolume);
  // The step down happens inside the argument list. Keep it the sole use of y in the call, since
  // C++ does not fix the order in which arguments are evaluated.
  settings.music =
      AddVolumeRow(scene, t, settings, "Music", Tr("Music"), y -= pitch, pitch, "note", keys::kMusicVolume);
  settings.haptics =
      AddSwitchRow(scene, t, settings, "Haptics", Tr("Haptics"), y -= pitch, pitch, "hand", keys::kHaptics);
  AddRowName(scene, t, "Language", Tr("Language"), y -= pitch, "globe", pitch);
  engine::Button& language = AddRowButton(scene, t, "LanguageButton", y, kSteel, "");
  // "Português (Brasil)" takes two lines.
  if (engine::Text* name = ButtonLabel(language.gameObject())) name->SetFontSize(ScaledFont(44));
  OnClick(language, settings, &game::SettingsPanel::NextLanguage);
  settings.language = ButtonLabel(language.gameObject());
  AddRowName(scene, t, "TextSize", Tr("Text size"), y -= pitch, "text", pitch);
  engine::Button& size = AddRowButton(scene, t, "TextSizeButton", y, kSteel, "");
  OnClick(size, settings, &game::SettingsPanel::NextTextSize);
  settings.textSize = ButtonLabel(size.gameObject());

  // Half a pitch leads from the centre of the last row to its lower edge; 105 more reaches the
  // centre of the 150-high buttons, leaving a gap of 30.
  y -= pitch * 0.5f + 105.0f;
  // ShowPage takes the page as an argument, so these two buttons capture a handle themselves
  // instead of using OnClick.
  engine::Handle<game::SettingsPanel> panelHandle(&settings);
  AddCardButton(scene, t, "AccessButton", {-205.0f, y}, {400, 150}, kSteel, Bold(Tr("ACCESS")), 52)
      .onClick.AddListener([panelHandle] {
        if (panelHandle) panelHandle->ShowPage(game::SettingsPanel::Page::Access);
      });
  AddCardButton(scene, t, "ControlsButton", {205.0f, y}, {400, 150}, kSteel, Bold(Tr("CONTROLS")), 52)
      .onClick.AddListener([panelHandle] {
        if (panelHandle) panelHandle->ShowPage(game::SettingsPanel::Page::Controls);
      });
  OnClick(AddCardButton(scene, t, "ResetProgress", {0.0f, y -= 170.0f}, {640, 150},
                        {0.78f, 0.22f, 0.22f, 1.0f}, Bold(Tr("RESET PROGRESS")), 52),
          settings, &game::SettingsPanel::AskReset);
  engine::Button& done =
      AddCardButton(scene, t, "SettingsDone", {0.0f, y -= 185.0f}, {560, 170}, kGreen, Bold(Tr("DONE")), 84);
  done.SetDefaultFocus(true);
  OnClick(done, settings, &game::SettingsPanel::Close);
}

/// A "BACK" button at the foot of a page, to the first page.
void AddBackButton(engine::Scene& scene, engine::Transform& card, game::SettingsPanel& settings, float y) {
  engine::Button& back =
      AddCardButton(scene, card, "PageBack", {0.0f, y}, {560, 170}, kGreen, Bold(Tr("BACK")), 84);
  back.SetDefaultFocus(true);
  OnClick(back, settings, &game::SettingsPanel::Back);
}

/// Camera shake, reduced motion and hold-to-steer.
void BuildAccessPage(engine::Scene& scene, engine::GameObject& panel, game::SettingsPanel& settings) {
  const float pitch = RowPitch(150.0f);
  // Three rows plus 480 for the title and the back button. At a pitch of 150 the card is 930 high,
  // with rows at 275, 125 and -25 and the button at -230.
  const float height = 3.0f * pitch + 480.0f;
  engine::Transform& t = AddPage(scene, panel, settings, game::SettingsPanel::Page::Access, "AccessPage",
                                 Bold(Tr("ACCESS")), height)
                             .transform();
  namespace keys = game::settings;
  float y = height * 0.5f - 190.0f;
  settings.shake =
      AddSwitchRow(scene, t, settings, "Shake", Tr("Camera shake"), y, pitch, "camera", keys::kShake);
  settings.reduceMotion = AddSwitchRow(scene, t, settings, "ReduceMotion", Tr("Reduce motion"), y -= pitch,
                                       pitch, "motion", keys::kReduceMotion);
  settings.holdToSteer = AddSwitchRow(scene, t, settings, "HoldToSteer", Tr("Hold to steer"), y -= pitch,
                                      pitch, "hand", keys::kHoldToSteer);
  AddBackButton(scene, t, settings, y - pitch * 0.5f - 130.0f);
}

/// A key and a gamepad button for each action, the hint, a reset of the keys.
void BuildControlsPage(engine::Scene& scene, engine::GameObject& panel, game::SettingsPanel& settings) {
  const float pitch = RowPitch(140.0f);
  // Centres of the two columns. With buttons 230 wide the keys span -20 to 210 and the gamepad 225
  // to 455, inside the card's edge at 480.
  constexpr float kKeyX = 95.0f, kPadX = 340.0f;
  // Allows for six rows, while the loop below takes its count from settings.keys. With six, the
  // back button ends 55 above the card's edge at any pitch; more entries would push the lower
  // buttons down without the card growing.
  const float height = 6.0f * pitch + 700.0f;
  engine::Transform& t = AddPage(scene, panel, settings, game::SettingsPanel::Page::Controls, "ControlsPage",
                                 Bold(Tr("CONTROLS")), height)
                             .transform();
  float y = height * 0.5f - 150.0f;
  for (auto [x, caption] : {std::pair{kKeyX, Tr("KEYBOARD")}, std::pair{kPadX, Tr("GAMEPAD")}})
    AddText(Rect(scene, "Caption", t, {kCentre, kCentre, {x, y}, {220, 60}}), Bold(caption), 34, kMuted);
  y -= 40.0f + pitch * 0.5f;
  engine::Handle<game::SettingsPanel> handle(&settings);
  // The index doubles as the Action value, so settings.keys must follow the order of that enum.
  for (size_t i = 0; i < settings.keys.size(); ++i, y -= pitch) {
    const auto action = static_cast<game::Action>(i);
    // Names the row's objects and stays untranslated; the visible label is the separate name
    // passed through Tr.
    const std::string id = game::InfoOf(action).keyName;
    AddText(Rect(scene, id + "Name", t, {kLeft, kLeft, {70.0f, y}, {360, pitch - 20.0f}}),
            Tr(game::InfoOf(action).name), 46, kWhite, engine::TextAlignment::MiddleLeft);
    for (bool pad : {false, true}) {
      engine::GameObject& object = Rect(scene, id + (pad ? "Pad" : "Key"), t,
                                        {kCentre, kCentre, {pad ? kPadX : kKeyX, y}, {230, 110}});
      engine::Button& button = AddButton(scene, object, "button", kSteel, "", 44, kWhite);
      // Action and pad are copied into the listener, because both change on the next pass of the
      // loops.
      button.onClick.AddListener([handle, action, pad] {
        if (handle) handle->Listen(action, pad);
      });
      (pad ? settings.keys[i].pad : settings.keys[i].key) = ButtonLabel(object);
    }
  }
  // The loop leaves y a full pitch below the last row; going back half a pitch gives that row's
  // lower edge, from which the hint and the buttons are placed.
  y += pitch * 0.5f;
  settings.keysHint =
      &AddText(Rect(scene, "KeysHint", t, {kCentre, kCentre, {0.0f, y - 55.0f}, {820, 90}}), "", 40, kMuted);
  // Moves y to the centre of this button; the back button below is measured from the new value.
  OnClick(AddCardButton(scene, t, "ResetKeys", {0.0f, y -= 190.0f}, {560, 150}, {0.78f, 0.22f, 0.22f, 1.0f},
                        Bold(Tr("RESET KEYS")), 52),
          settings, &game::SettingsPanel::ResetKeys);
  AddBackButton(scene, t, settings, y - 180.0f);
}

// Adds the component before anything else, since the page builders write their handles into it and
// bind their buttons to it. The question comes last and is kept in confirm, for AskReset and its
// two answers to work with.
game::SettingsPanel& BuildSettings(engine::Scene& scene, engine::GameObject& panel) {
  auto& settings = panel.AddComponent<game::SettingsPanel>();
  settings.onColor = kGreen;
  // The colour of a switch that is off. AddSwitchRow builds its buttons green and reading ON, so a
  // stored "off" has to be applied by the panel.
  settings.offColor = {0.40f, 0.44f, 0.52f, 1.0f};
  BuildMainPage(scene, panel, settings);
  BuildAccessPage(scene, panel, settings);
  BuildControlsPage(scene, panel, settings);
  settings.confirm = &BuildResetQuestion(scene, panel, settings);
  return settings;
}

/// "Quit the game?" with YES and NO, over the home screen.
engine::GameObject& BuildQuitQuestion(engine::Scene& scene, engine::Transform& canvas,
                                      game::PauseManager& pause) {
  // Hangs on the canvas rather than on the pause panel, since it is asked over the home screen,
  // where the pause menu is not open.
  engine::GameObject& question = Panel(scene, canvas, "QuitQuestion");
  engine::GameObject& card = BuildMenuCard(scene, question, "QuitTitle", Bold(Tr("QUIT?")), kRed, 560.0f);
  engine::Transform& t = card.transform();
  AddText(Rect(scene, "Question", t, {kCentre, kCentre, {0, 70}, {820, 110}}), Tr("Quit the game?"), 60,
          kWhite);
  engine::GameObject& yes = Rect(scene, "QuitYes", t, {kCentre, kCentre, {-195, -120}, {360, 180}});
  OnClick(AddButton(scene, yes, "button", kRed, Bold(Tr("YES")), 68, kWhite), pause,
          &game::PauseManager::Quit);
  engine::GameObject& no = Rect(scene, "QuitNo", t, {kCentre, kCentre, {195, -120}, {360, 180}});
  engine::Button& stay = AddButton(scene, no, "button", kGreen, Bold(Tr("NO")), 68, kWhite);
  // As with the reset, the focus starts on the answer that changes nothing.
  stay.SetDefaultFocus(true);
  OnClick(stay, pause, &game::PauseManager::StayInTheGame);
  return question;
}

// Fills an existing panel and binds its three buttons to `pause`. They are 230 apart and 190 high,
// which leaves gaps of 40; the lowest ends at -375, 75 above the edge of the 900-high card.
void BuildPause(engine::Scene& scene, engine::GameObject& panel, game::PauseManager& pause) {
  engine::GameObject& card = BuildMenuCard(scene, panel, "PauseTitle", Bold(Tr("PAUSED")), kOrange, 900.0f);
  engine::Transform& t = card.transform();
  engine::Button& resume =
      AddMenuButton(scene, t, "ResumeButton", 180.0f, kGreen, Bold(Tr("RESUME")), "play", kWhite);
  resume.SetDefaultFocus(true);
  OnClick(resume, pause, &game::PauseManager::Resume);
  OnClick(AddMenuButton(scene, t, "RestartButton", -50.0f, kGold, Bold(Tr("RESTART")), "retry", kNight),
          pause, &game::PauseManager::Restart);
  OnClick(AddMenuButton(scene, t, "SettingsButton", -280.0f, kSteel, Bold(Tr("SETTINGS")), "gear", kWhite),
          pause, &game::PauseManager::OpenSettings);
}

}  // namespace

// Expects ui.hudPanel and ui.homePanel to be set already, as both are dereferenced without a test;
// ui.home may be empty. It must be filled before the call too, because its handle is copied here
// and a later change to ui would not reach the PauseManager.
void BuildMenus(engine::Scene& scene, engine::Transform& canvas, GameUi& ui) {
  engine::GameObject& pausePanel = Panel(scene, canvas, "PausePanel");
  engine::GameObject& settingsPanel = Panel(scene, canvas, "SettingsPanel");
  game::SettingsPanel& settings = BuildSettings(scene, settingsPanel);

  // An object apart from the panels, so that switching a menu off does not switch off the
  // component that opens it.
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
  // Sits on the pause object, not on the frame, because the frame itself starts switched off and
  // has to be shown from outside.
  pauseObject.AddComponent<engine::FocusFrame>().frame = &frame;

  // Settings from the home screen only while it waits for the player, not while it fades into play.
  AddCornerButton(scene, ui.homePanel->transform(), kSettingsButtonName, "gear")
      .onClick.AddListener([pause = engine::Handle<game::PauseManager>(&pause), home = ui.home] {
        // Without a home panel the fading test passes, and the first two conditions decide alone.
        if (pause && game::GameManager::IsStart() && !(home && home->fading())) pause->OpenSettings();
      });
}

}  // namespace content::ui
