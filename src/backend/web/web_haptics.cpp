// Vibration patterns and the bridge to navigator.vibrate.
#include "backend/web/web_haptics.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(int, horde_vibration_supported, (), {
  return typeof navigator !== "undefined" && typeof navigator.vibrate === "function" ? 1 : 0;
});
// The pointer is a byte address while HEAP32 is indexed in 32-bit ints, hence the shift: address
// 4096 is index 1024, and five entries are 1024 to 1028. Array.from copies them out of the wasm
// memory into a plain array before the call.
EM_JS(void, horde_vibrate, (const int* pattern, int count), {
  try { navigator.vibrate(Array.from(HEAP32.subarray(pattern >> 2, (pattern >> 2) + count))); } catch (e) {}
});
// clang-format on

namespace backend {

std::vector<int> WebVibrationHaptics::PatternOf(engine::HapticPreset preset) {
  using engine::HapticPreset;
  switch (preset) {
    case HapticPreset::LightImpact:
      return {15};
    case HapticPreset::MediumImpact:
      return {30};
    case HapticPreset::HeavyImpact:
      return {60};
    case HapticPreset::Failure:
      // Three buzzes with 60 ms pauses between them, 560 ms in all.
      return {120, 60, 120, 60, 200};
    case HapticPreset::Success:
      return {40, 60, 80};
  }
  // Reached only by a value outside the cases above, which then feels like a light impact.
  return {15};
}

bool WebVibrationHaptics::Supported() const {
  return horde_vibration_supported() != 0;
}

void WebVibrationHaptics::Play(engine::HapticPreset preset) {
  if (!Supported()) return;
  const std::vector<int> pattern = PatternOf(preset);
  horde_vibrate(pattern.data(), static_cast<int>(pattern.size()));
}

}  // namespace backend
