// Haptics on phones: the presets as navigator.vibrate patterns. Browsers without vibration
// (desktops, iOS Safari) report no support, and playing does nothing there.
#pragma once

#include <vector>

#include "engine/platform/haptics.h"

namespace backend {

class WebVibrationHaptics : public engine::Haptics {
 public:
  /// On and off times in milliseconds, starting with on.
  static std::vector<int> PatternOf(engine::HapticPreset preset);

  bool Supported() const override;
  void Play(engine::HapticPreset preset) override;
};

}  // namespace backend
