// Building a level's objects from its data.
#include "content/LevelTemplates.h"

#include <cmath>
#include <map>
#include <utility>

#include "content/LevelLibrary.h"
#include "content/Primitives.h"
#include "content/VehicleTemplates.h"
#include "content/ZombieTemplates.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/ground_plane.h"
#include "engine/render/mesh_renderer.h"
#include "game/levels/Level.h"
#include "game/levels/LevelLook.h"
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

// The road runs from z = -30 to the level's length plus 40. For a length of 200 it ends at 240,
// which gives a span of 270 centred on z = 105.
constexpr float kRoadBehindStart = 30.0f;
constexpr float kRoadBeyondEnd = 40.0f;
// From centre to centre: marks are 3 long, so the gaps between them are 5.
constexpr float kLaneMarkSpacing = 8.0f;
// A fallen zombie slides to a stop on the asphalt within a few metres.
constexpr float kRoadFriction = 0.6f;

/// The theme a level names; without a themes file, a plain one (the level check has refused any
/// other name before a level is built).
const game::Theme& ThemeOf(const game::LevelData& level) {
  static const game::Theme plain = [] {
    game::Theme theme;
    theme.id = game::kDefaultTheme;
    theme.place = "Maple Suburbs";
    return theme;
  }();
  const game::Theme* theme = LevelLibrary::data().themes.Find(level.theme);
  return theme ? *theme : plain;
}

void BuildRoad(Scene& scene, Transform& root, const game::LevelData& level, const game::Theme& theme) {
  const float start = -kRoadBehindStart;
  const float end = level.length + kRoadBeyondEnd;
  const float middle = (start + end) * 0.5f;
  const float span = end - start;
  const float halfWidth = (level.restraint[1] - level.restraint[0]) * 0.5f + 1.2f;
  const float centre = (level.restraint[0] + level.restraint[1]) * 0.5f;
  // The ground lies beside the road and beyond its ends, not under it: under it, every pixel of
  // the road was also a pixel of the ground for the rasteriser, hidden or not.
  const float groundWidth = 80.0f;
  const float sideWidth = groundWidth * 0.5f - halfWidth;
  for (float side : {-1.0f, 1.0f})
    Part(scene, root, "Ground", Primitive::kBox,
         {centre + side * (halfWidth + sideWidth * 0.5f), -0.06f, middle}, {sideWidth, 0.1f, span + 60.0f},
         theme.ground);
  for (float z : {start - 15.0f, end + 15.0f})
    Part(scene, root, "Ground", Primitive::kBox, {centre, -0.06f, z}, {halfWidth * 2.0f, 0.1f, 30.0f},
         theme.ground);
  Part(scene, root, "Road", Primitive::kBox, {centre, -0.05f, middle}, {halfWidth * 2.0f, 0.1f, span},
       theme.road);
  for (float side : {-1.0f, 1.0f})
    Part(scene, root, "Curb", Primitive::kBox, {centre + side * (halfWidth + 0.15f), 0.0f, middle},
         {0.3f, 0.15f, span}, theme.curb);
  for (float z = start + 2.0f; z < end; z += kLaneMarkSpacing)
    Part(scene, root, "LaneMark", Primitive::kBox, {centre, 0.0f, z}, {0.18f, 0.02f, 3.0f}, theme.lane);
}

void BuildDecoration(Scene& scene, Transform& root, const game::LevelDecoration& item) {
  GameObject& holder = scene.CreateObject(item.kind, &root);
  holder.transform().SetLocalPosition({item.x, 0.0f, item.z});
  const game::DecorationKind* kind = LevelLibrary::data().themes.FindDecoration(item.kind);
  if (!kind) return;
  for (const game::DecorationPart& part : kind->parts)
    Part(scene, holder.transform(), item.kind, part.shape, part.at, part.size, part.colour, part.turn);
}

/// The sky, light and fog of the theme, on the level's root.
void AddLook(GameObject& root, const game::Theme& theme) {
  auto& look = root.AddComponent<game::LevelLook>();
  look.theme = theme.id;
  look.place = theme.place;
  look.sky = theme.sky;
  engine::Environment& air = look.environment;
  air.towardLight = theme.lightDirection;
  air.lightColor = glm::vec3(theme.lightColour);
  air.ambient = glm::vec3(theme.ambient);
  air.fogColor = glm::vec3(theme.fog);
  air.fogFromBackground = false;
  air.fogStart = theme.fogStart;
  air.fogEnd = theme.fogEnd;
}

/// A copy of `prefab` under `parent`, standing on the road at (x, z).
GameObject& Place(Scene& scene, const engine::Prefab& prefab, Transform& parent, float x, float z) {
  GameObject& copy = scene.Instantiate(prefab, &parent);
  // The height comes from the template, which knows how far its origin is above the ground; only x
  // and z come from the level.
  copy.transform().SetLocalPosition({x, copy.transform().localPosition().y, z});
  return copy;
}

/// The template of an obstacle of the level: its kind's look and numbers, in its size.
engine::Prefab ObstaclePrefab(const game::LevelObstacle& obstacle) {
  const game::ObstacleKind* kind = LevelLibrary::data().kinds.FindObstacle(obstacle.kind);
  if (!kind) return ObstacleTemplate(obstacle.size);
  return ObstacleTemplate(*kind, obstacle.sizeGiven ? obstacle.size : kind->size);
}

GameObject& BuildLevel(Scene& scene, const game::LevelData& level) {
  GameObject& root = scene.CreateObject(level.name);
  root.AddComponent<game::Level>().name = level.name;
  Transform& t = root.transform();
  const game::Theme& theme = ThemeOf(level);
  BuildRoad(scene, t, level, theme);
  AddRoadSurface(root);
  AddLook(root, theme);

  const float roadWidth = level.restraint[1] - level.restraint[0] + 2.4f;
  Place(scene, FinishGateTemplate(), t, 0.0f, level.finishZ);
  const engine::Prefab gasCan = GasCanTemplate();
  for (const auto& can : level.gasCans) Place(scene, gasCan, t, can.x, can.z);
  for (const auto& obstacle : level.obstacles)
    Place(scene, ObstaclePrefab(obstacle), t, obstacle.x, obstacle.z);
  const engine::Prefab target = TargetTemplate();
  for (const auto& marker : level.targets) {
    // A marker warns of what lies ahead across the whole road.
    GameObject& copy = Place(scene, target, t, (level.restraint[0] + level.restraint[1]) * 0.5f, marker.z);
    if (auto* box = copy.GetComponent<engine::BoxCollider>()) box->SetSize({roadWidth, 2.0f, 1.0f});
  }
  // The zombies face the oncoming car; the level manager hides them until it comes near.
  auto& zombies = root.GetComponent<game::Level>()->zombies;
  std::map<std::pair<std::string, int>, engine::Prefab> templates;
  const std::vector<engine::Prefab> walkers = ZombieTemplates();
  zombies.reserve(level.zombies.size());
  for (const auto& slot : level.zombies) {
    engine::Prefab& prefab = templates[{slot.kind, slot.look}];
    if (!prefab) {
      const game::ZombieKind* kind = LevelLibrary::data().kinds.FindZombie(slot.kind);
      prefab =
          kind ? ZombieTemplate(*kind, slot.look) : walkers[static_cast<size_t>(slot.look) % walkers.size()];
    }
    GameObject& zombie = Place(scene, prefab, t, slot.x, slot.z);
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
  // The level is captured by value, so the template stays valid after the caller's data is gone or
  // reloaded.
  return engine::Prefab(level.name,
                        [level](Scene& scene) -> GameObject& { return BuildLevel(scene, level); });
}

std::vector<engine::Prefab> LevelTemplates(const std::vector<game::LevelData>& levels) {
  std::vector<engine::Prefab> templates;
  for (const auto& level : levels) templates.push_back(LevelTemplate(level));
  return templates;
}

}  // namespace content
