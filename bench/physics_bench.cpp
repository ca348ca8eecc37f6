// Contact detection on the road: boxes and spheres moving along a 400-unit road, one physics
// step per iteration; next to it, the cost of moving them alone and a mostly static road.
#include <benchmark/benchmark.h>

#include "support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/engine.h"
#include "engine/math/math.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

constexpr float kRoadLength = 400.0f;
constexpr float kStep = 0.02f;
// 1,000 colliders on a 20-unit-wide road; wider roads keep that density for more colliders.
constexpr float kCollidersPerUnitWidth = 50.0f;

using engine::Random;

// The road: 40% kinematic bodies and 50% bare colliders moved by position (the car, zombies,
// bullets), 10% dynamic bodies kept sliding; every fifth collider is a trigger; two boxes for
// each sphere, half the boxes turned. `movingShare` of them move, the rest stand still.
class Road {
 public:
  Road(int count, float movingShare, float width) : halfWidth_(width * 0.5f) {
    Random::Seed(1);
    engine_.physics().hasGround = true;
    for (int i = 0; i < count; ++i) Add(i, Random::Value() < movingShare);
    for (int i = 0; i < 5; ++i) Step();  // settle, and let the buffers grow
  }

  void Move() {
    for (Mover& m : movers_) {
      glm::vec3 p = m.transform->position() + m.velocity * kStep;
      if (p.z > kRoadLength) p.z -= kRoadLength;
      if (p.z < 0.0f) p.z += kRoadLength;
      if (p.x < -halfWidth_ || p.x > halfWidth_) m.velocity.x = -m.velocity.x;
      m.transform->SetPosition(p);
    }
    for (engine::Rigidbody* body : sliders_) body->velocity.z = 2.0f;
  }
  void Step() {
    Move();
    engine_.physics().FixedStep();
  }
  engine::PhysicsWorld& physics() { return engine_.physics(); }

 private:
  struct Mover {
    engine::Transform* transform;
    glm::vec3 velocity;
  };

  void Add(int i, bool moving) {
    engine::GameObject& object = engine_.scene().CreateObject("thing");
    float halfHeight;
    if (i % 3 == 2) {
      auto& sphere = object.AddComponent<engine::SphereCollider>();
      sphere.SetRadius(Random::Range(0.15f, 0.45f));
      halfHeight = sphere.radius();
      sphere.SetTrigger(i % 5 == 0);
    } else {
      auto& box = object.AddComponent<engine::BoxCollider>();
      box.SetSize({Random::Range(0.3f, 0.9f), Random::Range(0.3f, 0.9f), Random::Range(0.3f, 0.9f)});
      halfHeight = box.size().y * 0.5f;
      box.SetTrigger(i % 5 == 0);
      if (i % 2 == 0) object.transform().SetEulerAngles({0.0f, Random::Range(0.0f, 90.0f), 0.0f});
    }
    object.transform().SetPosition(
        {Random::Range(-halfWidth_, halfWidth_), halfHeight, Random::Range(0.0f, kRoadLength)});
    if (!moving) return;
    const int kind = i % 10;
    if (kind == 9) {
      sliders_.push_back(&object.AddComponent<engine::Rigidbody>());
      return;
    }
    if (kind < 4) object.AddComponent<engine::Rigidbody>().isKinematic = true;
    movers_.push_back({&object.transform(), {Random::Range(-1.0f, 1.0f), 0.0f, Random::Range(-3.0f, 3.0f)}});
  }

  float halfWidth_;
  engine::Engine engine_;
  std::vector<Mover> movers_;
  std::vector<engine::Rigidbody*> sliders_;
};

void Report(benchmark::State& state, Road& road, long allocationsBefore) {
  state.counters["contacts"] = static_cast<double>(road.physics().contactCount());
  state.counters["allocs_per_step"] =
      static_cast<double>(test::Allocations() - allocationsBefore) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

float WidthAtSameDensity(benchmark::State& state) {
  return static_cast<float>(state.range(0)) / kCollidersPerUnitWidth;
}

// Everything moves, at the same density whatever the count: move by position, then one step.
void ContactStep(benchmark::State& state) {
  Road road(static_cast<int>(state.range(0)), 1.0f, WidthAtSameDensity(state));
  const long before = test::Allocations();
  for (auto _ : state) road.Step();
  Report(state, road, before);
}

// Everything moves on a 20-unit-wide road whatever the count: ten times the colliders make ten
// times the density and about a hundred times the contacts.
void ContactStepCrowded(benchmark::State& state) {
  Road road(static_cast<int>(state.range(0)), 1.0f, 20.0f);
  const long before = test::Allocations();
  for (auto _ : state) road.Step();
  Report(state, road, before);
}

// The moving alone, included in the two above.
void MoveOnly(benchmark::State& state) {
  Road road(static_cast<int>(state.range(0)), 1.0f, WidthAtSameDensity(state));
  const long before = test::Allocations();
  for (auto _ : state) road.Move();
  Report(state, road, before);
}

// Standing obstacles with a few movers among them (2%).
void MostlyStatic(benchmark::State& state) {
  Road road(static_cast<int>(state.range(0)), 0.02f, WidthAtSameDensity(state));
  const long before = test::Allocations();
  for (auto _ : state) road.Step();
  Report(state, road, before);
}

BENCHMARK(ContactStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ContactStepCrowded)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(MoveOnly)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(MostlyStatic)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
