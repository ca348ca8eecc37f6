// The game's kinds of haptic feedback.
#pragma once

namespace game {

enum class HapticTypes { LightImpact = 0, MediumImpact = 1, HeavyImpact = 2, Failure = 3, Success = 4 };

}  // namespace game
