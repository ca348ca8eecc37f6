// The garage around the car's start: a tiled floor, walls with a roller door, lamps, tyres, barrels,
// a workbench and an arrow over the play control, all primitives in world units (the car stands at
// the origin, facing +z).
#include "content/GarageScenery.h"

#include <memory>
#include <string>

#include "content/Primitives.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "game/presentation/Arrow.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Primitive;
using engine::Scene;
using engine::Transform;
using glm::vec3;
using glm::vec4;

constexpr vec4 kTileLight{0.58f, 0.60f, 0.64f, 1.0f};
constexpr vec4 kTileDark{0.46f, 0.48f, 0.53f, 1.0f};
constexpr vec4 kWall{0.30f, 0.36f, 0.48f, 1.0f};
constexpr vec4 kTrim{0.20f, 0.24f, 0.33f, 1.0f};
constexpr vec4 kDoor{0.70f, 0.73f, 0.78f, 1.0f};
constexpr vec4 kDoorSlat{0.58f, 0.61f, 0.67f, 1.0f};
constexpr vec4 kLamp{1.0f, 0.95f, 0.75f, 1.0f};
constexpr vec4 kHazardYellow{1.0f, 0.80f, 0.05f, 1.0f};
constexpr vec4 kHazardBlack{0.08f, 0.08f, 0.08f, 1.0f};
constexpr vec4 kTyre{0.08f, 0.08f, 0.09f, 1.0f};
constexpr vec4 kBarrelRed{0.80f, 0.16f, 0.12f, 1.0f};
constexpr vec4 kBarrelBlue{0.15f, 0.40f, 0.75f, 1.0f};
constexpr vec4 kWood{0.55f, 0.36f, 0.20f, 1.0f};
constexpr vec4 kToolRed{0.85f, 0.10f, 0.10f, 1.0f};
constexpr vec4 kArrow{1.0f, 0.86f, 0.28f, 1.0f};

constexpr float kHalfWidth = 7.0f;  // inner walls at x = +-7
constexpr float kBack = 11.0f;      // the wall with the door
constexpr float kFront = -6.0f;     // the open side that the camera looks in through
constexpr float kHeight = 9.0f;

void Floor(Scene& scene, Transform& garage) {
  constexpr float kTile = 2.0f;
  int row = 0;
  for (float z = kFront + kTile * 0.5f; z < kBack; z += kTile, ++row) {
    int column = 0;
    for (float x = -kHalfWidth + kTile * 0.5f; x < kHalfWidth; x += kTile, ++column)
      Part(scene, garage, "Tile", Primitive::kBox, {x, 0.02f, z}, {kTile, 0.04f, kTile},
           (row + column) % 2 == 0 ? kTileLight : kTileDark);
  }
  // Hazard stripes along the door.
  for (int i = 0; i < 14; ++i)
    Part(scene, garage, "Stripe", Primitive::kBox,
         {-kHalfWidth + 0.5f + static_cast<float>(i), 0.05f, kBack - 0.6f}, {1.0f, 0.02f, 0.6f},
         i % 2 == 0 ? kHazardYellow : kHazardBlack);
}

void Walls(Scene& scene, Transform& garage) {
  const float depth = kBack - kFront;
  for (float side : {-1.0f, 1.0f}) {
    Part(scene, garage, "SideWall", Primitive::kBox,
         {side * (kHalfWidth + 0.25f), kHeight * 0.5f, kFront + depth * 0.5f}, {0.5f, kHeight, depth}, kWall);
    Part(scene, garage, "Skirting", Primitive::kBox,
         {side * (kHalfWidth - 0.02f), 0.3f, kFront + depth * 0.5f}, {0.1f, 0.6f, depth}, kTrim);
    // A strip light along each wall.
    Part(scene, garage, "StripLight", Primitive::kBox, {side * (kHalfWidth - 0.05f), kHeight - 1.6f, 2.5f},
         {0.1f, 0.25f, 9.0f}, kLamp);
  }
  // The back wall around the roller door, and the door's slats.
  constexpr float kDoorHalf = 4.5f, kDoorHeight = 5.5f;
  for (float side : {-1.0f, 1.0f})
    Part(scene, garage, "BackWall", Primitive::kBox,
         {side * (kDoorHalf + (kHalfWidth + 0.5f - kDoorHalf) * 0.5f), kHeight * 0.5f, kBack + 0.25f},
         {kHalfWidth + 0.5f - kDoorHalf, kHeight, 0.5f}, kWall);
  Part(scene, garage, "Lintel", Primitive::kBox, {0.0f, (kHeight + kDoorHeight) * 0.5f, kBack + 0.25f},
       {2.0f * kDoorHalf, kHeight - kDoorHeight, 0.5f}, kTrim);
  for (float y = 0.3f; y < kDoorHeight; y += 0.55f) {
    Part(scene, garage, "DoorSlat", Primitive::kBox, {0.0f, y, kBack + 0.3f}, {2.0f * kDoorHalf, 0.5f, 0.2f},
         kDoor);
    Part(scene, garage, "DoorGroove", Primitive::kBox, {0.0f, y + 0.26f, kBack + 0.18f},
         {2.0f * kDoorHalf, 0.05f, 0.05f}, kDoorSlat);
  }
  // A hanging lamp over the car.
  Part(scene, garage, "LampCord", Primitive::kCylinder, {0.0f, kHeight - 0.6f, 2.0f}, {0.05f, 0.6f, 0.05f},
       kHazardBlack);
  Part(scene, garage, "LampShade", Primitive::kCylinder, {0.0f, kHeight - 1.3f, 2.0f}, {1.2f, 0.15f, 1.2f},
       kTrim);
  Part(scene, garage, "LampBulb", Primitive::kSphere, {0.0f, kHeight - 1.5f, 2.0f}, vec3(0.5f), kLamp);
}

void Props(Scene& scene, Transform& garage) {
  // A stack of tyres in the left corner, barrels in the right one.
  for (int i = 0; i < 4; ++i)
    Part(scene, garage, "Tyre", Primitive::kCylinder, {-5.6f, 0.25f + 0.5f * static_cast<float>(i), 8.6f},
         {1.5f, 0.22f, 1.5f}, kTyre);
  for (int i = 0; i < 2; ++i)
    Part(scene, garage, "Tyre", Primitive::kCylinder, {-5.8f, 0.25f + 0.5f * static_cast<float>(i), 6.4f},
         {1.5f, 0.22f, 1.5f}, kTyre);
  const struct {
    float x, z;
    vec4 colour;
  } barrels[] = {{5.6f, 8.8f, kBarrelRed}, {4.4f, 9.1f, kBarrelBlue}, {5.7f, 7.4f, kBarrelBlue}};
  for (const auto& barrel : barrels) {
    Part(scene, garage, "Barrel", Primitive::kCylinder, {barrel.x, 0.75f, barrel.z}, {1.0f, 0.75f, 1.0f},
         barrel.colour);
    Part(scene, garage, "BarrelRim", Primitive::kCylinder, {barrel.x, 1.1f, barrel.z}, {1.04f, 0.05f, 1.04f},
         kHazardBlack);
  }
  // A workbench along the right wall with a toolbox on it.
  Part(scene, garage, "Bench", Primitive::kBox, {6.1f, 1.1f, 1.5f}, {1.4f, 0.15f, 4.0f}, kWood);
  for (float z : {-0.3f, 3.3f})
    Part(scene, garage, "BenchLeg", Primitive::kBox, {6.1f, 0.52f, z}, {1.2f, 1.05f, 0.15f}, kWood * 0.8f);
  Part(scene, garage, "Toolbox", Primitive::kBox, {6.0f, 1.45f, 2.2f}, {0.8f, 0.55f, 1.4f}, kToolRed);
  Part(scene, garage, "ToolboxHandle", Primitive::kBox, {6.0f, 1.8f, 2.2f}, {0.12f, 0.12f, 0.8f},
       kHazardBlack);
  // A traffic cone by the door.
  Part(scene, garage, "Cone", Primitive::kCylinder, {-3.2f, 0.45f, 9.6f}, {0.6f, 0.45f, 0.6f},
       {1.0f, 0.45f, 0.05f, 1.0f});
  Part(scene, garage, "ConeBand", Primitive::kCylinder, {-3.2f, 0.55f, 9.6f}, {0.62f, 0.08f, 0.62f},
       vec4(0.95f));
}

/// An arrow in front of the car that bobs over the play control, pointing down at it.
void PlayArrow(Scene& scene, Transform& garage) {
  GameObject& arrow = scene.CreateObject("PlayArrow", &garage);
  arrow.transform().SetLocalPosition({0.0f, 0.45f, -5.0f});
  arrow.AddComponent<game::Arrow>();
  Transform& t = arrow.transform();
  Part(scene, t, "Shaft", Primitive::kBox, {0.0f, 0.62f, 0.0f}, {0.24f, 0.9f, 0.24f}, kArrow);
  for (float side : {-1.0f, 1.0f})
    Part(scene, t, "Barb", Primitive::kBox, {side * 0.19f, 0.3f, 0.0f}, {0.24f, 0.62f, 0.24f}, kArrow,
         {0.0f, 0.0f, -side * 45.0f});
}

}  // namespace

engine::GameObject& BuildGarage(engine::Scene& scene) {
  GameObject& garage = scene.CreateObject("Garage");
  Floor(scene, garage.transform());
  Walls(scene, garage.transform());
  Props(scene, garage.transform());
  PlayArrow(scene, garage.transform());
  return garage;
}

}  // namespace content
