// The settings panel: sound and music volume, haptics and camera shake on or off, and a reset of
// the progress that asks first. Every change is stored at once and takes effect at once.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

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
  VolumeView sound, music;
  SwitchView haptics, shake;
  glm::vec4 onColor{0.23f, 0.82f, 0.44f, 1.0f};
  glm::vec4 offColor{0.45f, 0.49f, 0.57f, 1.0f};
  /// The question "reset all progress?", hidden until asked.
  engine::Handle<engine::GameObject> confirm;

  SettingsPanel() { SetRunsWhilePaused(true); }

  void Open();
  void Close();
  bool isOpen() const;
  /// Escape or Back: closes the question if it is up, else the panel.
  void Back();

  /// Steps a volume (settings::kSoundVolume or kMusicVolume) by `steps` tenths, within 0..1.
  void ChangeVolume(const char* key, int steps);
  /// Turns a switch (settings::kHaptics or kShake) over.
  void Toggle(const char* key);

  void AskReset();
  void CancelReset();
  /// Clears the progress (keeping a backup and the settings) and starts the game scene afresh.
  void ConfirmReset();

  void OnEnable() override;

 private:
  /// Writes every value from the store.
  void Show();
  void ShowSwitch(bool on, const SwitchView& view) const;
};

}  // namespace game
