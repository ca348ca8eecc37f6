// Building a level's objects from its data.
#include "content/LevelTemplates.h"

#include <cmath>

#include "content/Primitives.h"
#include "content/VehicleTemplates.h"
#include "content/ZombieTemplates.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/ground_plane.h"
#include "engine/render/mesh_renderer.h"
#include "game/levels/Level.h"
#include "game/vehicle/CarController.h"
#include "game/zombies/Zombie.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Primitive;
using engine::Scene;
using engine::Transform;
using glm::vec3;
using glm::vec4;

constexpr float kRoadBehindStart = 30.0f;
constexpr float kRoadBeyondEnd = 40.0f;
constexpr float kLaneMarkSpacing = 8.0f;
// A fallen zombie slides to a stop on the asphalt within a few metres.
constexpr float kRoadFriction = 0.6f;

constexpr vec4 kAsphalt{0.23f, 0.24f, 0.26f, 1.0f};
constexpr vec4 kLaneMark{0.93f, 0.93f, 0.88f, 1.0f};
constexpr vec4 kCurb{0.85f, 0.20f, 0.15f, 1.0f};
constexpr vec4 kGrass{0.36f, 0.55f, 0.26f, 1.0f};
constexpr vec4 kTrunk{0.42f, 0.28f, 0.16f, 1.0f};
constexpr vec4 kLeaves{0.20f, 0.45f, 0.20f, 1.0f};
constexpr vec4 kRock{0.50f, 0.50f, 0.52f, 1.0f};
constexpr vec4 kLampPost{0.30f, 0.30f, 0.33f, 1.0f};
constexpr vec4 kLampLight{1.0f, 0.92f, 0.6f, 1.0f};
constexpr vec4 kRust{0.48f, 0.26f, 0.14f, 1.0f};

void BuildRoad(Scene& scene, Transform& root, const game::LevelData& level) {
  const float start = -kRoadBehindStart;
  const float end = level.length + kRoadBeyondEnd;
  const float middle = (start + end) * 0.5f;
  const float span = end - start;
  const float halfWidth = (level.restraint[1] - level.restraint[0]) * 0.5f + 1.2f;
  const float centre = (level.restraint[0] + level.restraint[1]) * 0.5f;
  Part(scene, root, "Ground", Primitive::kBox, {centre, -0.06f, middle}, {80.0f, 0.1f, span + 60.0f}, kGrass);
  Part(scene, root, "Road", Primitive::kBox, {centre, -0.05f, middle}, {halfWidth * 2.0f, 0.1f, span},
       kAsphalt);
  for (float side : {-1.0f, 1.0f})
    Part(scene, root, "Curb", Primitive::kBox, {centre + side * (halfWidth + 0.15f), 0.0f, middle},
         {0.3f, 0.15f, span}, kCurb);
  for (float z = start + 2.0f; z < end; z += kLaneMarkSpacing)
    Part(scene, root, "LaneMark", Primitive::kBox, {centre, 0.0f, z}, {0.18f, 0.02f, 3.0f}, kLaneMark);
}

void BuildDecoration(Scene& scene, Transform& root, const game::LevelDecoration& item) {
  GameObject& holder = scene.CreateObject(item.kind, &root);
  holder.transform().SetLocalPosition({item.x, 0.0f, item.z});
  Transform& t = holder.transform();
  if (item.kind == "tree") {
    Part(scene, t, "Trunk", Primitive::kCylinder, {0, 1.0f, 0}, {0.4f, 1.0f, 0.4f}, kTrunk);
    Part(scene, t, "Crown", Primitive::kSphere, {0, 2.8f, 0}, {2.4f, 2.6f, 2.4f}, kLeaves);
  } else if (item.kind == "rock") {
    Part(scene, t, "Rock", Primitive::kSphere, {0, 0.4f, 0}, {1.6f, 1.0f, 1.3f}, kRock);
  } else if (item.kind == "lamp") {
    Part(scene, t, "Post", Primitive::kCylinder, {0, 2.0f, 0}, {0.15f, 2.0f, 0.15f}, kLampPost);
    Part(scene, t, "Light", Primitive::kSphere, {0, 4.1f, 0}, {0.5f, 0.35f, 0.5f}, kLampLight);
  } else {
    Part(scene, t, "Wreck", Primitive::kBox, {0, 0.5f, 0}, {1.8f, 0.9f, 3.6f}, kRust);
    Part(scene, t, "WreckCabin", Primitive::kBox, {0, 1.2f, -0.3f}, {1.5f, 0.6f, 1.6f}, kRust * 0.8f);
  }
}

/// A copy of `prefab` under `parent`, standing on the road at (x, z).
GameObject& Place(Scene& scene, const engine::Prefab& prefab, Transform& parent, float x, float z) {
  GameObject& copy = scene.Instantiate(prefab, &parent);
  copy.transform().SetLocalPosition({x, copy.transform().localPosition().y, z});
  return copy;
}

GameObject& BuildLevel(Scene& scene, const game::LevelData& level) {
  GameObject& root = scene.CreateObject(level.name);
  root.AddComponent<game::Level>().name = level.name;
  Transform& t = root.transform();
  BuildRoad(scene, t, level);
  AddRoadSurface(root);

  const float roadWidth = level.restraint[1] - level.restraint[0] + 2.4f;
  Place(scene, FinishGateTemplate(), t, 0.0f, level.finishZ);
  const engine::Prefab gasCan = GasCanTemplate();
  for (const auto& can : level.gasCans) Place(scene, gasCan, t, can.x, can.z);
  for (const auto& obstacle : level.obstacles)
    Place(scene, ObstacleTemplate(obstacle.size), t, obstacle.x, obstacle.z);
  const engine::Prefab target = TargetTemplate();
  for (const auto& marker : level.targets) {
    // A marker warns of what lies ahead across the whole road.
    GameObject& copy = Place(scene, target, t, (level.restraint[0] + level.restraint[1]) * 0.5f, marker.z);
    if (auto* box = copy.GetComponent<engine::BoxCollider>()) box->SetSize({roadWidth, 2.0f, 1.0f});
  }
  // The zombies face the oncoming car; the level manager hides them until it comes near.
  auto& zombies = root.GetComponent<game::Level>()->zombies;
  const std::vector<engine::Prefab> looks = ZombieTemplates();
  zombies.reserve(level.zombies.size());
  for (const auto& slot : level.zombies) {
    GameObject& zombie =
        Place(scene, looks[static_cast<size_t>(slot.look) % looks.size()], t, slot.x, slot.z);
    zombie.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    zombies.push_back(zombie.GetComponent<game::Zombie>());
  }
  for (const auto& item : level.decoration) BuildDecoration(scene, t, item);

  auto& car = game::CarController::Instance();
  car.restraint = {level.restraint[0], level.restraint[1]};
  return root;
}

}  // namespace

engine::GroundPlane& AddRoadSurface(GameObject& level) {
  auto& surface = level.AddComponent<engine::GroundPlane>();
  surface.friction = kRoadFriction;
  return surface;
}

engine::Prefab LevelTemplate(const game::LevelData& level) {
  return engine::Prefab(level.name,
                        [level](Scene& scene) -> GameObject& { return BuildLevel(scene, level); });
}

std::vector<engine::Prefab> LevelTemplates(const std::vector<game::LevelData>& levels) {
  std::vector<engine::Prefab> templates;
  for (const auto& level : levels) templates.push_back(LevelTemplate(level));
  return templates;
}

}  // namespace content
