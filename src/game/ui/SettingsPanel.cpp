// The settings panel: values from and to the store, the pages, the keys, and the reset with its
// question.
#include "game/ui/SettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/locale/translate.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/GameManager.h"
#include "game/core/Languages.h"
#include "game/core/Settings.h"
#include "game/presentation/GameSounds.h"

namespace game {

using engine::locale::Format;
using engine::locale::Tr;
using engine::locale::TrC;

namespace {

// Shows the stored settings and writes each change straight back to the store, then redraws
// through Show, so the panel keeps no copy of the values. Language and text size go through
// RebuildScreens, which reloads the scene when the game is in Start; this flag lives outside the
// panel object so that the wish to reopen outlasts that reload. Rebinding a key is a mode: Listen
// enters it, Update waits for the press, and StopListening leaves it, also when the page changes
// or the panel is disabled.
bool reopenRequested = false;

void ShowVolume(float volume, const SettingsPanel::VolumeView& view) {
  if (view.bar) view.bar->SetFillAmount(volume);
  // Rounded rather than cut off, since a fraction such as 0.7 has no exact float and its product
  // could fall just below the whole percent.
  if (view.text) view.text->SetText(std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%");
}

std::string Bold(const std::string& text) {
  return "<b>" + text + "</b>";
}

}  // namespace

void SettingsPanel::RequestReopen() {
  reopenRequested = true;
}

bool SettingsPanel::TakeReopenRequest() {
  // Reads and clears in one step, so one request reopens the panel once.
  return std::exchange(reopenRequested, false);
}

void SettingsPanel::Open() {
  gameObject().SetActive(true);
}

void SettingsPanel::Close() {
  CancelReset();
  gameObject().SetActive(false);
}

bool SettingsPanel::isOpen() const {
  return gameObject().activeInHierarchy();
}

void SettingsPanel::Back() {
  // Goes back one layer at a time: the reset question first, then a subpage to the main page, then
  // the panel itself. Without a first page the panel closes directly.
  if (confirm && confirm->activeSelf())
    CancelReset();
  else if (pages[0] && !pages[0]->activeSelf())
    ShowPage(Page::Main);
  else
    Close();
}

void SettingsPanel::ShowPage(Page page) {
  // A wait for a key belongs to the page it began on, so it ends before the pages switch.
  StopListening();
  // The enum value serves as the index into pages, so the order of the two has to match.
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i]) pages[i]->SetActive(i == static_cast<size_t>(page));
  Show();
}

void SettingsPanel::OnEnable() {
  if (confirm) confirm->SetActive(false);
  ShowPage(Page::Main);
}

void SettingsPanel::OnDisable() {
  // Without this, a panel hidden in the middle of a wait would leave the event system's keys
  // blocked.
  StopListening();
}

void SettingsPanel::Show() {
  const engine::Preferences& prefs = engine().prefs();
  ShowVolume(settings::Volume(prefs, settings::kSoundVolume), sound);
  ShowVolume(settings::Volume(prefs, settings::kMusicVolume), music);
  ShowSwitch(settings::IsOn(prefs, settings::kHaptics), haptics);
  ShowSwitch(settings::IsOn(prefs, settings::kShake), shake);
  ShowSwitch(settings::ReducedMotion(prefs), reduceMotion);
  ShowSwitch(settings::IsOn(prefs, settings::kHoldToSteer), holdToSteer);
  // The stored choice, which the screens take at their next build.
  if (language) {
    // A code that is not in the list shows the name of the first language.
    const LanguageInfo* chosen = FindLanguage(WantedLanguage(prefs));
    language->SetText(Bold(std::string(chosen ? chosen->name : kLanguages[0].name)));
  }
  if (textSize)
    textSize->SetText(
        Bold(std::to_string(static_cast<int>(std::lround(settings::TextScale(prefs) * 100.0f))) + "%"));
  for (size_t i = 0; i < keys.size(); ++i) {
    const auto action = static_cast<Action>(i);
    for (bool pad : {false, true}) {
      const engine::Handle<engine::Text>& label = pad ? keys[i].pad : keys[i].key;
      // Only the label whose action and device both match the current wait shows the ellipsis; the
      // others keep their bound key.
      const bool waiting = listening_ && listenAction_ == action && listenPad_ == pad;
      if (label) label->SetText(Bold(waiting ? "\u2026" : KeyLabel(BoundKey(prefs, action, pad))));
    }
  }
  if (keysHint)
    keysHint->SetText(
        listening_ ? Format(listenPad_ ? Tr("Press a gamepad button for: %s") : Tr("Press a key for: %s"),
                            {Tr(InfoOf(listenAction_).name)})
                   : Tr("Tap a key or button to change it"));
}

void SettingsPanel::ShowSwitch(bool on, const SwitchView& view) const {
  if (view.face) view.face->SetColor(on ? onColor : offColor);
  if (view.text) view.text->SetText(Bold(on ? TrC("switch", "ON") : TrC("switch", "OFF")));
}

void SettingsPanel::ChangeVolume(StoredKey key, int steps) {
  engine::Preferences& prefs = engine().prefs();
  // Whole tenths, so that ten steps down always reach silence.
  const float tenths = std::round(settings::Volume(prefs, key) * 10.0f) + static_cast<float>(steps);
  // Divided, not multiplied by 0.1: 9 x 0.1f is 0.90000004, 9 / 10 the float nearest 0.9.
  prefs.SetFloat(key.name(), std::clamp(tenths, 0.0f, 10.0f) / 10.0f);
  ApplyVolumes(prefs);
  Show();
}

void SettingsPanel::Toggle(StoredKey key) {
  engine::Preferences& prefs = engine().prefs();
  // Reduced motion is read through the same function that Show uses, so the toggle flips the state
  // the player sees.
  const bool on =
      key.name() == settings::kReduceMotion ? settings::ReducedMotion(prefs) : settings::IsOn(prefs, key);
  prefs.SetInt(key.name(), on ? 0 : 1);
  Show();
}

void SettingsPanel::NextLanguage() {
  engine::Preferences& prefs = engine().prefs();
  const std::string current = WantedLanguage(prefs);
  size_t at = 0;
  while (at < std::size(kLanguages) && kLanguages[at].code != current) ++at;
  // The last language wraps to the first. An unknown code leaves at equal to the list's size, so
  // with three languages (3 + 1) % 3 gives index 1, the one after the first language that Show
  // displays in that case.
  prefs.SetString(settings::kLanguage, kLanguages[(at + 1) % std::size(kLanguages)].code);
  RebuildScreens();
}

void SettingsPanel::NextTextSize() {
  engine::Preferences& prefs = engine().prefs();
  const int current = static_cast<int>(std::lround(settings::TextScale(prefs) * 100.0f));
  const auto* sizes = std::begin(settings::kTextSizes);
  const auto* found = std::find(sizes, std::end(settings::kTextSizes), current);
  // A size outside the list starts again at index 0. The last size gives an index equal to the
  // list's length, which the modulo below turns into 0.
  const size_t next = found == std::end(settings::kTextSizes) ? 0 : static_cast<size_t>(found - sizes + 1);
  prefs.SetInt(settings::kTextSize, settings::kTextSizes[next % std::size(settings::kTextSizes)]);
  RebuildScreens();
}

void SettingsPanel::RebuildScreens() {
  Show();
  if (!GameManager::IsStart()) return;  // during a run: the next build of the scene takes it
  // Requested before the Replay state, so the flag is already set when the reload begins.
  RequestReopen();
  GameManager::Instance().SetState(GameState::Replay, 0.0f);
}

void SettingsPanel::Listen(Action action, bool pad) {
  listening_ = true;
  listenAction_ = action;
  listenPad_ = pad;
  // Blocks the event system's keys during the wait, so that the key being chosen does not also
  // work the interface.
  if (engine::EventSystem* events = engine::EventSystem::current()) events->SetKeysBlocked(true);
  Show();
}

void SettingsPanel::StopListening() {
  // Unblocks only when a wait was running, so callers may call this at any time without touching a
  // block set elsewhere.
  if (!listening_) return;
  listening_ = false;
  if (engine::EventSystem* events = engine::EventSystem::current()) events->SetKeysBlocked(false);
  Show();
}

void SettingsPanel::Update() {
  if (!listening_) return;
  const engine::Input& in = input();
  // A tap anywhere lets the key be.
  if (in.GetMouseButtonDown() && !in.pointerVirtual()) {
    StopListening();
    return;
  }
  for (size_t i = 0; i < engine::kKeyCount; ++i) {
    const auto key = static_cast<engine::Key>(i);
    // Presses on the other kind of device are skipped and the wait goes on. If several matching
    // keys go down in one frame, the lowest key value wins.
    if (engine::IsPadButton(key) != listenPad_ || !in.GetKeyDown(key)) continue;
    Bind(engine().prefs(), listenAction_, listenPad_, key);
    // Bind changes the stored binding; this brings the running engine in line with the store.
    ApplyBindings(engine());
    StopListening();
    return;
  }
}

void SettingsPanel::ResetKeys() {
  // Ends a running wait first, so that the next press cannot overwrite a binding just reset.
  StopListening();
  ResetBindings(engine().prefs());
  ApplyBindings(engine());
  Show();
}

void SettingsPanel::AskReset() {
  if (confirm) confirm->SetActive(true);
}

void SettingsPanel::CancelReset() {
  if (confirm) confirm->SetActive(false);
}

void SettingsPanel::ConfirmReset() {
  // The reset itself waits for the reload, after the old scene has stored what it still had.
  settings::RequestProgressReset();
  // Closing also hides the question and, through OnDisable, ends a running wait for a key.
  Close();
  // The panel can be open while the game is paused, so the pause is lifted before the Replay state
  // is asked for.
  engine().SetPaused(false);
  GameManager::Instance().SetState(GameState::Replay, 0.0f);
}

}  // namespace game
