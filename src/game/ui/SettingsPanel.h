// The settings panel: its first page (sound and music volume, haptics, the language, the text
// size), the access page (camera shake, reduced motion, hold-to-steer), the controls page (a key
// and a gamepad button for each action, with a reset) and a reset of the progress that asks
// first. Every change is stored at once. The language and the text size rebuild the screens:
// at once from the home screen (the settings stay open), else when the run ends.
#pragma once

#include <glm/glm.hpp>

#include <array>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/KeyBindings.h"
#include "game/core/StoredValues.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

/// On the panel's own object, which is hidden while the panel is closed. It runs while the game
/// is paused, since the pause panel opens it.
class SettingsPanel : public engine::Component {
 public:
  enum class Page : uint8_t { Main, Access, Controls };

  /// A volume as a filled bar and a percentage.
  struct VolumeView {
    engine::Handle<engine::Image> bar;
    engine::Handle<engine::Text> text;
  };
  /// A switch as "ON" / "OFF" on a face coloured onColor or offColor.
  struct SwitchView {
    engine::Handle<engine::Image> face;
    engine::Handle<engine::Text> text;
  };
  /// An action's key and pad button, each on a button that waits for a new one when pressed.
  struct KeyView {
    engine::Handle<engine::Text> key;
    engine::Handle<engine::Text> pad;
  };
  VolumeView sound, music;
  SwitchView haptics, shake, reduceMotion, holdToSteer;
  /// The language's own name, and the text size ("125%"), on their buttons.
  engine::Handle<engine::Text> language;
  engine::Handle<engine::Text> textSize;
  std::array<KeyView, static_cast<size_t>(Action::Count)> keys;
  /// What the controls page says: how to change a key, or which one is waited for.
  engine::Handle<engine::Text> keysHint;
  glm::vec4 onColor{0.23f, 0.82f, 0.44f, 1.0f};
  glm::vec4 offColor{0.45f, 0.49f, 0.57f, 1.0f};
  /// The question "reset all progress?", hidden until asked.
  engine::Handle<engine::GameObject> confirm;
  /// The pages' cards, one shown at a time.
  std::array<engine::Handle<engine::GameObject>, 3> pages;

  SettingsPanel() { SetRunsWhilePaused(true); }

  /// Asks the next build of the game scene to open the settings (after a language change).
  static void RequestReopen();
  /// True once after RequestReopen.
  static bool TakeReopenRequest();

  void Open();
  void Close();
  bool isOpen() const;
  /// Escape or Back: closes the question if it is up, else goes back a page, else closes.
  void Back();
  void ShowPage(Page page);

  /// Steps a volume (settings::kSoundVolume or kMusicVolume) by `steps` tenths, within 0..1.
  void ChangeVolume(StoredKey key, int steps);
  /// Turns a switch (settings::kHaptics, kShake, kReduceMotion, kHoldToSteer) over.
  void Toggle(StoredKey key);
  /// The next language of the list, and the next text size (100, 125, 150, then 100 again).
  void NextLanguage();
  void NextTextSize();

  /// Waits for the next key (or pad button) pressed, and gives it to `action`.
  void Listen(Action action, bool pad);
  bool listening() const { return listening_; }
  void ResetKeys();

  void AskReset();
  void CancelReset();
  /// Clears the progress (keeping a backup and the settings) and starts the game scene afresh.
  void ConfirmReset();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  /// Writes every value from the store.
  void Show();
  void ShowSwitch(bool on, const SwitchView& view) const;
  void StopListening();
  /// The screens are built in the language and text size: from the home screen, again now.
  void RebuildScreens();

  bool listening_ = false;
  Action listenAction_ = Action::SteerLeft;
  bool listenPad_ = false;
};

}  // namespace game
