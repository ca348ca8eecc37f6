// Contact detection at game scale: 1,000 boxes and spheres moving along a road 400 units long and
// 20 wide, one physics step per iteration; next to it, the cost of moving them alone and a mostly
// static road.
#include <benchmark/benchmark.h>

#include "support/allocation_counter.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/math/math.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/ground_plane.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

constexpr float kRoadLength = 400.0f;
constexpr float kRoadWidth = 20.0f;
constexpr float kStep = 0.02f;

using engine::Random;

// The road: 40% kinematic bodies and 50% bare colliders moved by position (the car, zombies,
// bullets), 10% dynamic bodies kept sliding; every fifth collider is a trigger; two boxes for
// each sphere, half the boxes turned. `movingShare` of them move, the rest stand still.
class Road {
 public:
  Road(int count, float movingShare) : halfWidth_(kRoadWidth * 0.5f) {
    Random::Seed(1);
    engine_.scene().CreateObject("ground").AddComponent<engine::GroundPlane>();
    for (int i = 0; i < count; ++i) Add(i, Random::Value() < movingShare);
    for (int i = 0; i < 5; ++i) Step();  // settle, and let the buffers grow
  }

  // Both kinds wrap around the road's ends, so the road holds the same crowd at every step and
  // a long run measures the same work as a short one.
  void Move() {
    for (Mover& m : movers_) {
      glm::vec3 p = WrapAlong(m.transform->position() + m.velocity * kStep);
      if (p.x < -halfWidth_ || p.x > halfWidth_) m.velocity.x = -m.velocity.x;
      m.transform->SetPosition(p);
    }
    for (engine::Rigidbody* body : sliders_) {
      body->velocity.z = 2.0f;
      engine::Transform& t = body->transform();
      if (t.position().z > kRoadLength) t.SetPosition(WrapAlong(t.position()));
    }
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

  static glm::vec3 WrapAlong(glm::vec3 p) {
    if (p.z > kRoadLength) p.z -= kRoadLength;
    if (p.z < 0.0f) p.z += kRoadLength;
    return p;
  }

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
    if (kind < 4) object.AddComponent<engine::Rigidbody>().SetKinematic(true);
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

// Everything moves: move by position, then one step.
void ContactStep(benchmark::State& state) {
  Road road(static_cast<int>(state.range(0)), 1.0f);
  const long before = test::Allocations();
  for (auto _ : state) road.Step();
  Report(state, road, before);
}

// The moving alone, included in the other two.
void MoveOnly(benchmark::State& state) {
  Road road(static_cast<int>(state.range(0)), 1.0f);
  const long before = test::Allocations();
  for (auto _ : state) road.Move();
  Report(state, road, before);
}

// Standing obstacles with a few movers among them (2%).
void MostlyStatic(benchmark::State& state) {
  Road road(static_cast<int>(state.range(0)), 0.02f);
  const long before = test::Allocations();
  for (auto _ : state) road.Step();
  Report(state, road, before);
}

BENCHMARK(ContactStep)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(MoveOnly)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(MostlyStatic)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
