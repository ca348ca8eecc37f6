// The horde road: a long level with N zombies spread along it, which the render and horde benches
// and the page's measurement play.
#pragma once

#include <cstdint>

#include "game/levels/LevelData.h"

namespace engine {
class Engine;
}

namespace app {

/// Road per zombie by default: the horde is about four times as dense as in the shipped levels
/// (their densest has one zombie every 12 units).
inline constexpr float kRoadPerZombie = 3.0f;

struct HordeBenchSetup {
  int zombies = 1000;
  /// How long the run may last: the road is long enough for the car to drive this long.
  float seconds = 10.0f;
  uint32_t seed = 1;
  /// Units of road per zombie.
  float spacing = kRoadPerZombie;
  /// A shipped level to play instead of the horde road (0: the road).
  int level = 0;
};

/// The level: N zombies of every look at random places across the road from z 30 on, the
/// shipped levels' scenery, no gas cans, no obstacles, the finish beyond where the car gets.
game::LevelData HordeLevel(const HordeBenchSetup& setup);

/// Past every zombie, and past where the car gets in the run's time.
float HordeRoadLength(const HordeBenchSetup& setup);

/// A road dense enough to keep about `zombiesInView` zombies awake in view for `seconds` of driving.
HordeBenchSetup HordeRoadInView(int zombiesInView, float seconds, uint32_t seed);

/// The game scene plays `level` instead of the level list's (it must be registered already).
void PlayHordeRoad(engine::Engine& engine, const game::LevelData& level);

}  // namespace app
