// The stars of a finished level: how much of the tank was left at the gate, and the best of each
// level, kept in the store as one digit per level ("BestStars": "321" is 3, 2 and 1 stars for
// levels 1 to 3).
#pragma once

#include <string>

namespace engine {
class Preferences;
}

namespace game {

namespace stars {

inline constexpr const char* kBestKey = "BestStars";
inline constexpr int kMost = 3;
/// Three stars from a third of a tank left at the gate, two from more than a tenth, one otherwise.
inline constexpr float kThreeStarFuel = 1.0f / 3.0f;
inline constexpr float kTwoStarFuel = 0.1f;

/// The stars of a level finished with `fuelLeft` (0..1) of a tank.
int ForFuel(float fuelLeft);
/// The best stars stored for the level file at `levelIndex` (0 for the first); 0 when never finished.
int Best(const engine::Preferences& prefs, int levelIndex);
/// Stores `earned` as the level's best when it beats the stored one; returns the best now.
int Record(engine::Preferences& prefs, int levelIndex, int earned);

}  // namespace stars

}  // namespace game
