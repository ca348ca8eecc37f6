// `horde-highway bench horde`: plays a long level through a horde of N zombies headless and
// reports how fast the frames run and how much memory the process took.
#pragma once

#include <cstdint>
#include <string>

#include "app/bench/horde_bench.h"

namespace CLI {
class App;
}

namespace app {

struct BenchOptions {
  int zombies = 1000;
  float seconds = 10.0f;
  uint32_t seed = 1;
  /// Units of road per zombie.
  float spacing = kRoadPerZombie;
  bool json = false;
};

struct BenchReport {
  int zombies = 0;
  float spacing = 0.0f;
  uint32_t seed = 0;
  std::string result;  // "played", or "ended" when play stopped before the time was up
  uint64_t frames = 0;
  double simSeconds = 0.0;
  double setupMs = 0.0;  // building the scene and the level, until play begins
  double framesPerSecond = 0.0;
  double meanMicros = 0.0;
  double p99Micros = 0.0;
  double peakRssMiB = 0.0;
  int zombiesKilled = 0;
  int zombiesAwake = 0;  // active at the end
  float carZ = 0.0f;

  std::string ToLine() const;
  std::string ToJson() const;
};

CLI::App& AddBenchCommand(CLI::App& parent, BenchOptions& options);
/// Runs the horde benchmark: the frames of play are timed one by one on the real game.
BenchReport RunHordeBench(const BenchOptions& options);
/// Prints the report; 1 when play never began. The store is in memory; `dataDir` (if given) is
/// where the game's data file goes.
int RunBench(const std::string& dataDir, const BenchOptions& options);

}  // namespace app
