// Cost of one component update through the frame loop, next to a plain loop of virtual calls
// over the same components, and the allocations of an idle frame.
#include <benchmark/benchmark.h>

#include "support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/engine.h"

namespace {

struct Ticker : engine::Component {
  int ticks = 0;
  void Update() override { benchmark::DoNotOptimize(++ticks); }
};

void FrameLoop(benchmark::State& state) {
  engine::Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) engine.scene().CreateObject("ticker").AddComponent<Ticker>();
  engine.Frame(0.01f);  // starts everything
  engine.Frame(0.01f);
  long before = test::Allocations();
  for (auto _ : state) engine.Frame(0.001f);  // below the fixed step: Update only
  state.counters["allocs_per_frame"] =
      static_cast<double>(test::Allocations() - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * count);
}

// The baseline: the same components, called through a plain loop of virtual calls.
void PlainVirtualLoop(benchmark::State& state) {
  engine::Engine engine;
  const int count = static_cast<int>(state.range(0));
  std::vector<engine::Component*> list;
  for (int i = 0; i < count; ++i)
    list.push_back(&engine.scene().CreateObject("ticker").AddComponent<Ticker>());
  for (auto _ : state)
    for (engine::Component* c : list) c->Update();
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(FrameLoop)->Arg(1000)->Arg(10000);
BENCHMARK(PlainVirtualLoop)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
