// The horde benchmark's world: a long level with N zombies spread along the road (or a shipped
// level), played at a fixed 60 Hz by the steering bot with both guns and a tank that never empties.
#pragma once

#include <cstdint>
#include <memory>

#include "app/run/bot.h"
#include "engine/core/engine.h"
#include "engine/prefs/preferences.h"
#include "game/levels/LevelData.h"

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

/// A bench takes at most this much memory.
inline constexpr double kMaxHordeBenchBytes = 1024.0 * 1024.0 * 1024.0;

/// The memory a horde road needs, as measured on a release build: about 15 KiB a zombie (its
/// objects, colliders and pose) and 0.2 KiB a unit of road (the scenery along it), beside
/// 11 MiB for the rest of the game.
double HordeBenchBytes(const HordeBenchSetup& setup);
/// The most zombies that keep HordeBenchBytes within kMaxHordeBenchBytes, at the setup's spacing
/// and time.
int MaxHordeBenchZombies(HordeBenchSetup setup);

/// The level: N zombies of every look at random places across the road from z 30 on, the
/// shipped levels' scenery, no gas cans, no obstacles, the finish beyond where the car gets.
game::LevelData HordeLevel(const HordeBenchSetup& setup);

class HordeBench {
 public:
  explicit HordeBench(const HordeBenchSetup& setup);
  ~HordeBench();
  HordeBench(const HordeBench&) = delete;
  HordeBench& operator=(const HordeBench&) = delete;

  /// Boots the game, lets the bot press play and runs until the state is Play (at most a minute
  /// of simulated time); false if play never began.
  bool Begin();
  /// One 60-Hz frame.
  void Step();
  /// Still playing: the level has neither ended nor been lost.
  bool Playing() const;

  engine::Engine& engine() { return *engine_; }
  int ZombiesKilled();
  int ZombiesAwake();
  float CarZ();

 private:
  HordeBenchSetup setup_;
  engine::Preferences prefs_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<Bot> bot_;
};

}  // namespace app
