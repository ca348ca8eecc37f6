// The settings panel: values from and to the store, and the reset with its question.
#include "game/ui/SettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/GameManager.h"
#include "game/core/Settings.h"
#include "game/presentation/GameSounds.h"

namespace game {

namespace {

void ShowVolume(float volume, const SettingsPanel::VolumeView& view) {
  if (view.bar) view.bar->SetFillAmount(volume);
  if (view.text) view.text->SetText(std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%");
}

}  // namespace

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
  if (confirm && confirm->activeSelf())
    CancelReset();
  else
    Close();
}

void SettingsPanel::OnEnable() {
  if (confirm) confirm->SetActive(false);
  Show();
}

void SettingsPanel::Show() {
  const engine::Preferences& prefs = engine().prefs();
  ShowVolume(settings::Volume(prefs, settings::kSoundVolume), sound);
  ShowVolume(settings::Volume(prefs, settings::kMusicVolume), music);
  ShowSwitch(settings::IsOn(prefs, settings::kHaptics), haptics);
  ShowSwitch(settings::IsOn(prefs, settings::kShake), shake);
}

void SettingsPanel::ShowSwitch(bool on, const SwitchView& view) const {
  if (view.face) view.face->SetColor(on ? onColor : offColor);
  if (view.text) view.text->SetText(on ? "<b>ON</b>" : "<b>OFF</b>");
}

void SettingsPanel::ChangeVolume(const char* key, int steps) {
  engine::Preferences& prefs = engine().prefs();
  // Whole tenths, so that ten steps down always reach silence.
  const float tenths = std::round(settings::Volume(prefs, key) * 10.0f) + static_cast<float>(steps);
  // Divided, not multiplied by 0.1: 9 x 0.1f is 0.90000004, 9 / 10 the float nearest 0.9.
  prefs.SetFloat(key, std::clamp(tenths, 0.0f, 10.0f) / 10.0f);
  ApplyVolumes(prefs);
  Show();
}

void SettingsPanel::Toggle(const char* key) {
  engine::Preferences& prefs = engine().prefs();
  prefs.SetInt(key, settings::IsOn(prefs, key) ? 0 : 1);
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
  Close();
  engine().SetPaused(false);
  GameManager::Instance().SetState(GameState::Replay, 0.0f);
}

}  // namespace game
