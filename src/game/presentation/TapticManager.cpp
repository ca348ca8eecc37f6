// Haptics: the kind-to-preset table and the repeating sequence.
#include "game/presentation/TapticManager.h"

#include "engine/core/engine.h"
#include "engine/prefs/preferences.h"
#include "game/core/Settings.h"

namespace game {

// Impact checks the device and the stored setting once, then leaves the repeats to a sequence, so
// switching the setting off midway does not cut the remaining plays. ImpactPattern builds its
// patterns from Impact, and GetType maps each kind to a preset.
void TapticManager::Impact(HapticTypes type, float delay, int count) {
  if (!engine::Haptics::Current().Supported()) return;
  if (!settings::IsOn(engine().prefs(), kSettingKey)) return;
  StartSequence(_Impact(type, delay, count));
}

void TapticManager::ImpactPattern(HapticTypes type) {
  if (type == HapticTypes::Success) Impact(HapticTypes::LightImpact, 0.1f, 5);
  if (type == HapticTypes::Failure) Impact(HapticTypes::Failure, 0.0f, 1);
}

engine::HapticPreset TapticManager::GetType(HapticTypes type) {
  switch (type) {
    case HapticTypes::LightImpact:
      return engine::HapticPreset::LightImpact;
    case HapticTypes::MediumImpact:
      return engine::HapticPreset::MediumImpact;
    case HapticTypes::HeavyImpact:
      return engine::HapticPreset::HeavyImpact;
    case HapticTypes::Failure:
      return engine::HapticPreset::Failure;
    case HapticTypes::Success:
      return engine::HapticPreset::Success;
  }
  // Reached only by a value cast from outside the enum, since the switch covers its kinds.
  return engine::HapticPreset::LightImpact;
}

engine::Sequence TapticManager::_Impact(HapticTypes type, float delay, int count) {
  for (int i = 0; i < count; ++i) {
    engine::Haptics::Current().Play(GetType(type));
    // The wait also follows the last play: 5 taps at 0.1 s keep the sequence running for about 0.5
    // s.
    co_await engine::WaitSeconds{delay};
  }
}

}  // namespace game
