// One frame of play through the horde (both guns, the bot steering) at 100 and 1,000 zombies
// along the road: the same world as `horde-highway bench horde`.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/bench/horde_bench.h"
#include "engine/platform/data_folder.h"

namespace {

// Frames timed per case: 50 s of play, well within the road built for 120 s.
constexpr int kFrames = 3000;
constexpr float kRoadSeconds = 120.0f;

void BM_HordeFrame(benchmark::State& state) {
  engine::DataFolder::SetOverride(std::filesystem::temp_directory_path() / "horde-highway-bench");
  app::HordeBench bench({static_cast<int>(state.range(0)), kRoadSeconds, 1});
  if (!bench.Begin()) {
    state.SkipWithError("play never began");
    return;
  }
  for (auto _ : state) bench.Step();
  if (!bench.Playing()) state.SkipWithError("play ended before the frames were done");
  state.counters["awake"] = bench.ZombiesAwake();
  state.counters["killed"] = bench.ZombiesKilled();
  engine::DataFolder::ResetForTests();
}

}  // namespace

BENCHMARK(BM_HordeFrame)->Arg(100)->Arg(1000)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
