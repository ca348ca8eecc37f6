// The horde benchmark's world: a long level with N zombies spread along the road (or a shipped
// level), played at a fixed 60 Hz by the steering bot with both guns and a tank that never empties.
#pragma once

#include <memory>

#include "app/run/bot.h"
#include "app/run/horde_road.h"
#include "engine/core/engine.h"
#include "engine/prefs/preferences.h"

namespace app {

/// A bench takes at most this much memory.
inline constexpr double kMaxHordeBenchBytes = 1024.0 * 1024.0 * 1024.0;

/// The memory a horde road needs, as measured on a release build: about 15 KiB a zombie (its
/// objects, colliders and pose) and 0.2 KiB a unit of road (the scenery along it), beside
/// 11 MiB for the rest of the game.
double HordeBenchBytes(const HordeBenchSetup& setup);
/// The most zombies that keep HordeBenchBytes within kMaxHordeBenchBytes, at the setup's spacing
/// and time.
int MaxHordeBenchZombies(HordeBenchSetup setup);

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
