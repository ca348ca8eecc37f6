// Haptic feedback: the game's feedback kinds played as the haptics kit's presets, repeated with
// a pause between the repetitions. Reached through GameManager::tapticManager.
#pragma once

#include "engine/core/component.h"
#include "engine/platform/haptics.h"
#include "game/core/Settings.h"
#include "game/presentation/HapticTypes.h"

namespace game {

class TapticManager : public engine::Component {
 public:
  /// The stored setting that turns haptics off: 0 off, anything else (and no value) on, as for
  /// every switch of the settings.
  static constexpr const char* kSettingKey = settings::kHaptics;

  /// Plays `type` `count` times, `delay` seconds apart (a delay of 0 still waits a frame), when
  /// the device supports haptics and the setting is on. Returns at once.
  void Impact(HapticTypes type, float delay, int count);
  /// Success: five light taps 0.1 s apart; Failure: one failure; any other kind: nothing.
  void ImpactPattern(HapticTypes type);
  /// The kit's preset for a kind; a value outside the kinds gives the light impact.
  static engine::HapticPreset GetType(HapticTypes type);

 private:
  engine::Sequence _Impact(HapticTypes type, float delay, int count);
};

}  // namespace game
