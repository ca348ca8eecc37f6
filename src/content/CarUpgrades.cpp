// The car's upgrade parts, built from primitives in the car's local units (see VehicleTemplates:
// the body spans x -2.8..2.8, y 0..1.9 and z -5.5..5.5; the cabin rises to y 3.6).
#include "content/CarUpgrades.h"

#include <glm/glm.hpp>

#include <string>

#include "content/Primitives.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/vehicle/UpgradeParts.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Primitive;
using engine::Scene;
using engine::Transform;
using glm::vec3;
using glm::vec4;

constexpr vec4 kCanRed{0.80f, 0.10f, 0.08f, 1.0f};
constexpr vec4 kTankGreen{0.20f, 0.42f, 0.22f, 1.0f};
constexpr vec4 kSteel{0.62f, 0.65f, 0.70f, 1.0f};
constexpr vec4 kDarkSteel{0.30f, 0.32f, 0.36f, 1.0f};
constexpr vec4 kChrome{0.85f, 0.86f, 0.90f, 1.0f};
constexpr vec4 kWing{1.00f, 0.76f, 0.10f, 1.0f};
constexpr vec4 kFlame{1.00f, 0.62f, 0.10f, 1.0f};
constexpr vec3 kAlongX{0.0f, 0.0f, 90.0f};
constexpr vec3 kAlongZ{90.0f, 0.0f, 0.0f};

using Look = void (*)(Scene&, Transform&, int level);

/// Fuel: a can on the back; then a tank across it with two straps.
void FuelLook(Scene& scene, Transform& t, int level) {
  if (level == 0) {
    Part(scene, t, "Can", Primitive::kBox, {0.0f, 1.25f, -5.85f}, {1.6f, 1.1f, 0.6f}, kCanRed);
    Part(scene, t, "Cap", Primitive::kCylinder, {0.5f, 1.9f, -5.85f}, {0.3f, 0.2f, 0.3f}, kDarkSteel);
    return;
  }
  Part(scene, t, "Tank", Primitive::kCylinder, {0.0f, 1.25f, -6.05f}, {1.2f, 1.5f, 1.2f}, kTankGreen,
       kAlongX);
  for (float x : {-0.8f, 0.8f})
    Part(scene, t, "Strap", Primitive::kBox, {x, 1.25f, -6.05f}, {0.15f, 1.3f, 1.3f}, kDarkSteel);
}

/// Armour: plates on the sides; then a ram in front; then bars over the windows.
void ArmorLook(Scene& scene, Transform& t, int level) {
  for (float side : {-1.0f, 1.0f})
    Part(scene, t, "Plate", Primitive::kBox, {side * 2.95f, 1.45f, 0.0f}, {0.15f, 0.8f, 7.6f}, kSteel);
  if (level >= 1) Part(scene, t, "Ram", Primitive::kBox, {0.0f, 0.7f, 6.0f}, {6.0f, 1.0f, 0.35f}, kDarkSteel);
  if (level >= 2)
    for (float x : {-1.4f, 0.0f, 1.4f})
      Part(scene, t, "WindowBar", Primitive::kBox, {x, 2.8f, 1.75f}, {0.18f, 1.4f, 0.12f}, kDarkSteel);
}

/// Gearbox: twin exhausts; then a low spoiler; then a tall wide one; then flames from the exhausts.
void GearboxLook(Scene& scene, Transform& t, int level) {
  for (float x : {-0.7f, 0.7f})
    Part(scene, t, "Exhaust", Primitive::kCylinder, {x, 0.25f, -5.95f}, {0.35f, 0.4f, 0.35f}, kChrome,
         kAlongZ);
  if (level >= 1) {
    const bool tall = level >= 2;
    const float y = tall ? 3.05f : 2.45f;
    for (float x : {-1.6f, 1.6f})
      Part(scene, t, "WingPost", Primitive::kBox, {x, (1.9f + y) * 0.5f, -5.0f}, {0.2f, y - 1.9f, 0.3f},
           kWing);
    Part(scene, t, "Wing", Primitive::kBox, {0.0f, y, -5.1f}, {tall ? 5.6f : 4.4f, 0.18f, 1.0f}, kWing);
  }
  if (level >= 3)
    for (float x : {-0.7f, 0.7f})
      Part(scene, t, "Flame", Primitive::kCylinder, {x, 0.25f, -6.35f}, {0.25f, 0.25f, 0.25f}, kFlame,
           kAlongZ);
}

GameObject& Parts(Scene& scene, Transform& car, const char* name, game::Data key, int levels, Look look) {
  GameObject& parts = scene.CreateObject(name, &car);
  for (int level = 0; level < levels; ++level) {
    GameObject& set = scene.CreateObject(std::string(name) + std::to_string(level), &parts.transform());
    look(scene, set.transform(), level);
  }
  // Last, so that it finds every level's set when it wakes.
  parts.AddComponent<game::UpgradeParts>().levelKey = key;
  return parts;
}

}  // namespace

CarUpgradeParts AddCarUpgradeParts(GameObject& car) {
  Scene& scene = car.scene();
  Transform& t = car.transform();
  CarUpgradeParts parts;
  parts.fuelTank = &Parts(scene, t, "FuelTankParts", game::Data::FuelTankIdx, 2, FuelLook);
  parts.armor = &Parts(scene, t, "ArmorParts", game::Data::ArmorIdx, 3, ArmorLook);
  parts.gearbox = &Parts(scene, t, "GearboxParts", game::Data::TransmissionIdx, 4, GearboxLook);
  return parts;
}

}  // namespace content
