// The seven bodies: the red hatchback, a blue pickup with an open bed, a low yellow muscle car
// with a spoiler, a tall two-tone camper van, an orange plough truck with its striped blade, a
// purple monster truck on huge wheels, and the dark armoured war rig.
#include "content/VehicleBodies.h"

#include <string>

#include "content/Primitives.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "game/vehicle/VehicleLooks.h"
#include "game/vehicle/Vehicles.h"
#include "game/vehicle/Wheel.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Primitive;
using engine::Scene;
using engine::Transform;
using glm::vec3;
using glm::vec4;

// Builds every vehicle's look as a tree of coloured primitives, with y up, the front towards +z
// and the right side at +x. Each builder fills the body object it is given, calls the shared wheel
// helper for a look holding the two steering pivots, then adds its own mount point. The last
// function runs the builders from a table in the order of the game's vehicle list, records each
// body in its look, hides it and stores the look. Positions are centres and box sizes are full
// extents, so a part's surface lies half its size from its position.
constexpr float kRoadY = -0.648f;
// Wheel centres are the same for every vehicle; only radius and width differ. The monster truck's
// axles use kWheelZ too, so they stay in line with its wheels.
constexpr float kWheelX = 2.75f;
constexpr float kWheelZ = 3.5f;

namespace colour {
constexpr vec4 kHatchRed{0.86f, 0.10f, 0.10f, 1.0f};
constexpr vec4 kPickupBlue{0.14f, 0.42f, 0.78f, 1.0f};
constexpr vec4 kMuscleYellow{1.0f, 0.74f, 0.08f, 1.0f};
constexpr vec4 kPloughOrange{0.95f, 0.48f, 0.08f, 1.0f};
constexpr vec4 kVanTeal{0.16f, 0.62f, 0.60f, 1.0f};
constexpr vec4 kVanCream{0.95f, 0.92f, 0.82f, 1.0f};
constexpr vec4 kMonsterPurple{0.48f, 0.18f, 0.66f, 1.0f};
constexpr vec4 kFlameOrange{1.0f, 0.45f, 0.08f, 1.0f};
constexpr vec4 kRigSteel{0.27f, 0.29f, 0.31f, 1.0f};
constexpr vec4 kRust{0.58f, 0.24f, 0.12f, 1.0f};
constexpr vec4 kCabin{0.12f, 0.13f, 0.16f, 1.0f};
constexpr vec4 kGlass{0.35f, 0.55f, 0.70f, 1.0f};
constexpr vec4 kWhite{0.95f, 0.95f, 0.95f, 1.0f};
constexpr vec4 kBlack{0.08f, 0.08f, 0.09f, 1.0f};
constexpr vec4 kHeadlight{1.00f, 0.95f, 0.70f, 1.0f};
constexpr vec4 kTaillight{0.55f, 0.02f, 0.02f, 1.0f};
constexpr vec4 kBumper{0.20f, 0.20f, 0.22f, 1.0f};
constexpr vec4 kTyre{0.08f, 0.08f, 0.08f, 1.0f};
constexpr vec4 kHub{0.70f, 0.70f, 0.72f, 1.0f};
constexpr vec4 kYellow{1.00f, 0.80f, 0.05f, 1.0f};
constexpr vec4 kChrome{0.80f, 0.82f, 0.85f, 1.0f};
}  // namespace colour

GameObject& Box(Scene& scene, Transform& parent, const std::string& name, vec3 at, vec3 size, vec4 colour,
                vec3 turn = vec3(0.0f)) {
  return Part(scene, parent, name, Primitive::kBox, at, size, colour, turn);
}

// Has no mesh of its own: it serves as a pivot, so whatever is put under it turns about this
// point.
GameObject& Empty(Scene& scene, Transform& parent, const std::string& name, vec3 at) {
  GameObject& object = scene.CreateObject(name, &parent);
  object.transform().SetLocalPosition(at);
  return object;
}

/// A tyre with its hub, axle along x, under a Wheel that turns it.
void Tyre(Scene& scene, Transform& parent, const std::string& name, vec3 at, float radius, float width) {
  // The spin belongs to this object and the sideways turn to the parts below it, so the two
  // rotations do not mix.
  GameObject& wheel = Empty(scene, parent, name, at);
  wheel.AddComponent<game::Wheel>();
  // The cylinder stands along y, so a quarter turn about z lays it along the axle. That is why the
  // width goes in the y place of the sizes below.
  const vec3 sideways{0.0f, 0.0f, 90.0f};
  Part(scene, wheel.transform(), "Tyre", Primitive::kCylinder, vec3(0.0f),
       {2.0f * radius, width, 2.0f * radius}, colour::kTyre, sideways);
  // Half the tyre's diameter and slightly wider, so the hub shows on both sides instead of sharing
  // a surface with the tyre.
  Part(scene, wheel.transform(), "Hub", Primitive::kCylinder, vec3(0.0f), {radius, width + 0.02f, radius},
       colour::kHub, sideways);
}

/// Four wheels of `radius` standing on the road; the front ones on steering pivots.
game::VehicleLooks::Look Wheels(Scene& scene, Transform& body, float radius, float width = 0.45f) {
  // Puts the bottom of the tyre exactly on the road: radius 1.0 gives a centre at 0.352, radius
  // 1.75 one at 1.102.
  const float y = kRoadY + radius;
  game::VehicleLooks::Look look;
  // The pivot sits at the wheel's centre and the tyre at its origin, so steering turns the wheel
  // on the spot. Steering acts on the pivot and rolling on the Wheel below it.
  GameObject& left = Empty(scene, body, "FrontWheelPivotL", {-kWheelX, y, kWheelZ});
  GameObject& right = Empty(scene, body, "FrontWheelPivotR", {kWheelX, y, kWheelZ});
  Tyre(scene, left.transform(), "FrontWheelL", vec3(0.0f), radius, width);
  Tyre(scene, right.transform(), "FrontWheelR", vec3(0.0f), radius, width);
  // The rear wheels do not steer, so they hang straight from the body.
  Tyre(scene, body, "RearWheelL", {-kWheelX, y, -kWheelZ}, radius, width);
  Tyre(scene, body, "RearWheelR", {kWheelX, y, -kWheelZ}, radius, width);
  look.frontLeft = left;
  look.frontRight = right;
  // The body and the mount are still to be filled in: the mount by the calling builder, the body
  // by AddVehicleBodies.
  return look;
}

void Lights(Scene& scene, Transform& body, float y, float front, float back, float x) {
  for (float side : {-1.0f, 1.0f}) {
    Box(scene, body, side < 0 ? "HeadlightL" : "HeadlightR", {side * x, y, front}, {1.1f, 0.5f, 0.1f},
        colour::kHeadlight);
    // The tail lamps sit 0.1 further out and 0.1 higher than the headlamps.
    Box(scene, body, side < 0 ? "TaillightL" : "TaillightR", {side * (x + 0.1f), y + 0.1f, back},
        {1.0f, 0.4f, 0.1f}, colour::kTaillight);
  }
}

GameObject& Shadowed(GameObject& part) {
  // The part must have a MeshRenderer, as the result is used unchecked. Each builder wraps just
  // its main body box.
  part.GetComponent<engine::MeshRenderer>()->castsShadow = true;
  return part;
}

game::VehicleLooks::Look Hatchback(Scene& scene, Transform& body) {
  // The box is centred at half its height, so its underside lies at y 0 and its top at 1.9.
  Shadowed(Box(scene, body, "Body", {0.0f, 0.95f, 0.0f}, {5.6f, 1.9f, 11.0f}, colour::kHatchRed));
  // Rests on the hood: its underside is at 1.9, the top of the body.
  Box(scene, body, "HoodStripe", {0.0f, 1.92f, 3.0f}, {1.0f, 0.04f, 4.6f}, colour::kWhite);
  Box(scene, body, "Cabin", {0.0f, 2.75f, -0.9f}, {4.6f, 1.7f, 5.0f}, colour::kCabin);
  // The cabin ends at z 1.6, so this thin pane stands slightly proud of it. Panes and plates on
  // the other bodies use the same small offset, as two surfaces in one plane would flicker.
  Box(scene, body, "Windshield", {0.0f, 2.8f, 1.62f}, {4.2f, 1.3f, 0.05f}, colour::kGlass);
  Box(scene, body, "RearWindow", {0.0f, 2.8f, -3.42f}, {4.2f, 1.2f, 0.05f}, colour::kGlass);
  Lights(scene, body, 1.2f, 5.52f, -5.52f, 1.9f);
  Box(scene, body, "FrontBumper", {0.0f, 0.35f, 5.6f}, {5.8f, 0.5f, 0.4f}, colour::kBumper);
  Box(scene, body, "RearBumper", {0.0f, 0.35f, -5.6f}, {5.8f, 0.5f, 0.4f}, colour::kBumper);
  game::VehicleLooks::Look look = Wheels(scene, body, 1.0f);
  // The middle of the cabin roof: 2.75 plus half of 1.7 is 3.6. If the cabin is moved or resized,
  // this has to follow.
  look.mount = {0.0f, 3.6f, -0.9f};
  return look;
}

game::VehicleLooks::Look Pickup(Scene& scene, Transform& body) {
  Shadowed(Box(scene, body, "Body", {0.0f, 1.0f, 0.0f}, {5.7f, 1.8f, 11.8f}, colour::kPickupBlue));
  Box(scene, body, "Cabin", {0.0f, 2.85f, 1.2f}, {5.0f, 1.9f, 4.0f}, colour::kPickupBlue);
  Box(scene, body, "Windshield", {0.0f, 2.95f, 3.22f}, {4.4f, 1.3f, 0.05f}, colour::kGlass);
  Box(scene, body, "RearWindow", {0.0f, 3.0f, -0.82f}, {4.4f, 1.1f, 0.05f}, colour::kGlass);
  // The open bed: a dark floor between side boards and a tailgate.
  Box(scene, body, "BedFloor", {0.0f, 1.92f, -3.1f}, {5.0f, 0.06f, 5.2f}, colour::kCabin);
  // The boards' outer faces are at 2.85, flush with the body's sides, and they stand on its top at
  // 1.9.
  for (float side : {-1.0f, 1.0f})
    Box(scene, body, "BedSide", {side * 2.7f, 2.35f, -3.1f}, {0.3f, 0.9f, 5.4f}, colour::kPickupBlue);
  // Its back face is at -5.9, level with the end of the body.
  Box(scene, body, "Tailgate", {0.0f, 2.35f, -5.75f}, {5.7f, 0.9f, 0.3f}, colour::kPickupBlue);
  Box(scene, body, "RollBar", {0.0f, 3.2f, -1.1f}, {5.2f, 0.25f, 0.25f}, colour::kChrome);
  Lights(scene, body, 1.3f, 5.92f, -5.92f, 1.9f);
  Box(scene, body, "Grille", {0.0f, 1.1f, 5.92f}, {2.2f, 0.8f, 0.1f}, colour::kChrome);
  Box(scene, body, "FrontBumper", {0.0f, 0.3f, 6.0f}, {6.0f, 0.55f, 0.45f}, colour::kBumper);
  game::VehicleLooks::Look look = Wheels(scene, body, 1.1f, 0.55f);
  // The cabin roof again: 2.85 plus 0.95.
  look.mount = {0.0f, 3.8f, 1.2f};
  return look;
}

game::VehicleLooks::Look Muscle(Scene& scene, Transform& body) {
  Shadowed(Box(scene, body, "Body", {0.0f, 0.75f, 0.0f}, {5.9f, 1.5f, 12.0f}, colour::kMuscleYellow));
  // Longer than the body by 0.02, so the stripes also show at its front and back ends.
  for (float side : {-0.6f, 0.6f})
    Box(scene, body, "RacingStripe", {side, 1.52f, 0.0f}, {0.5f, 0.04f, 12.02f}, colour::kBlack);
  Box(scene, body, "Cabin", {0.0f, 2.05f, -1.2f}, {4.4f, 1.2f, 4.2f}, colour::kCabin);
  Box(scene, body, "Windshield", {0.0f, 2.05f, 0.92f}, {4.0f, 1.0f, 0.05f}, colour::kGlass,
      {-20.0f, 0.0f, 0.0f});
  Box(scene, body, "HoodScoop", {0.0f, 1.75f, 3.4f}, {1.6f, 0.45f, 2.0f}, colour::kBlack);
  // The spoiler on two posts at the back.
  for (float side : {-1.0f, 1.0f})
    Box(scene, body, "SpoilerPost", {side * 1.9f, 1.85f, -5.4f}, {0.2f, 0.7f, 0.3f}, colour::kBlack);
  // Overlaps the tops of the posts, which end at 2.2 while its underside is at 2.175, so no gap
  // shows.
  Box(scene, body, "Spoiler", {0.0f, 2.25f, -5.5f}, {5.6f, 0.15f, 1.0f}, colour::kBlack);
  Lights(scene, body, 0.95f, 6.02f, -6.02f, 2.0f);
  Box(scene, body, "FrontBumper", {0.0f, 0.2f, 6.1f}, {6.0f, 0.35f, 0.3f}, colour::kChrome);
  // A quarter turn about x points the pipes along the car.
  for (float side : {-1.0f, 1.0f})
    Part(scene, body, "Exhaust", Primitive::kCylinder, {side * 1.6f, 0.1f, -6.1f}, {0.35f, 0.3f, 0.35f},
         colour::kChrome, {90.0f, 0.0f, 0.0f});
  game::VehicleLooks::Look look = Wheels(scene, body, 1.0f, 0.65f);
  look.mount = {0.0f, 2.65f, -1.2f};
  return look;
}

game::VehicleLooks::Look CamperVan(Scene& scene, Transform& body) {
  // Teal below the belt line, cream above it, with a roof rack and a spare wheel at the back.
  Shadowed(Box(scene, body, "Body", {0.0f, 1.0f, 0.0f}, {5.7f, 1.9f, 11.4f}, colour::kVanTeal));
  // Its underside meets the top of the body at 1.95; the stripe below covers that seam and stands
  // out 0.01 on each side.
  Box(scene, body, "Upper", {0.0f, 3.0f, -0.6f}, {5.5f, 2.1f, 10.2f}, colour::kVanCream);
  Box(scene, body, "Windshield", {0.0f, 3.1f, 4.52f}, {4.8f, 1.4f, 0.05f}, colour::kGlass,
      {-12.0f, 0.0f, 0.0f});
  for (float side : {-1.0f, 1.0f})
    for (float z : {-3.2f, -0.4f, 2.4f})
      Box(scene, body, "SideWindow", {side * 2.77f, 3.25f, z}, {0.05f, 1.0f, 2.0f}, colour::kGlass);
  Box(scene, body, "Stripe", {0.0f, 2.0f, 0.0f}, {5.72f, 0.18f, 11.42f}, colour::kWhite);
  for (float side : {-1.0f, 1.0f})
    Box(scene, body, "RackRail", {side * 2.2f, 4.2f, -0.6f}, {0.15f, 0.2f, 8.0f}, colour::kBumper);
  Box(scene, body, "Luggage", {0.0f, 4.45f, -1.2f}, {3.2f, 0.6f, 3.4f}, colour::kPloughOrange);
  Part(scene, body, "SpareWheel", Primitive::kCylinder, {0.0f, 1.6f, -5.95f}, {1.6f, 0.2f, 1.6f},
       colour::kTyre, {90.0f, 0.0f, 0.0f});
  Lights(scene, body, 1.2f, 5.72f, -5.72f, 2.0f);
  Box(scene, body, "FrontBumper", {0.0f, 0.3f, 5.8f}, {5.9f, 0.5f, 0.4f}, colour::kChrome);
  game::VehicleLooks::Look look = Wheels(scene, body, 1.0f, 0.5f);
  // Ahead of the luggage, which ends at z 0.5, and just above its top at 4.75, so not on the roof
  // surface itself.
  look.mount = {0.0f, 4.8f, 2.2f};
  return look;
}

game::VehicleLooks::Look MonsterTruck(Scene& scene, Transform& body) {
  // A short body high on its springs, flames down the sides, and wheels taller than the cab.
  constexpr float kLift = 1.3f;
  // kLift raises everything fixed to the body, the mount included. The springs and axles leave it
  // out, so they stay down by the wheels when it is changed.
  Shadowed(Box(scene, body, "Body", {0.0f, 1.3f + kLift, 0.0f}, {5.4f, 1.6f, 10.0f}, colour::kMonsterPurple));
  Box(scene, body, "Cabin", {0.0f, 2.9f + kLift, -0.6f}, {4.6f, 1.6f, 4.4f}, colour::kMonsterPurple);
  Box(scene, body, "Windshield", {0.0f, 3.0f + kLift, 1.62f}, {4.2f, 1.2f, 0.05f}, colour::kGlass);
  for (float side : {-1.0f, 1.0f}) {
    Box(scene, body, "Flame", {side * 2.72f, 1.3f + kLift, 2.2f}, {0.05f, 0.8f, 3.0f}, colour::kFlameOrange,
        {0.0f, 0.0f, 0.0f});
    // Overlaps the rear end of the flame, z 0.7 to 0.9, so that the two read as one shape.
    Box(scene, body, "FlameTip", {side * 2.72f, 1.5f + kLift, 0.2f}, {0.05f, 0.5f, 1.4f}, colour::kYellow);
    Box(scene, body, "Spring", {side * 2.0f, 0.9f, 0.0f}, {0.4f, 1.6f, 0.4f}, colour::kChrome);
  }
  Box(scene, body, "Axle", {0.0f, 0.9f, kWheelZ}, {5.0f, 0.3f, 0.3f}, colour::kBumper);
  Box(scene, body, "RearAxle", {0.0f, 0.9f, -kWheelZ}, {5.0f, 0.3f, 0.3f}, colour::kBumper);
  Box(scene, body, "LightBar", {0.0f, 3.8f + kLift, -0.2f}, {3.6f, 0.3f, 0.4f}, colour::kHeadlight);
  Lights(scene, body, 1.6f + kLift, 5.02f, -5.02f, 1.8f);
  game::VehicleLooks::Look look = Wheels(scene, body, 1.75f, 1.0f);
  look.mount = {0.0f, 3.7f + kLift, -0.6f};
  return look;
}

game::VehicleLooks::Look Plough(Scene& scene, Transform& body) {
  Shadowed(Box(scene, body, "Body", {0.0f, 1.5f, -1.0f}, {5.8f, 2.4f, 9.6f}, colour::kPloughOrange));
  Box(scene, body, "Cabin", {0.0f, 3.8f, 1.8f}, {5.2f, 2.2f, 3.6f}, colour::kPloughOrange);
  Box(scene, body, "Windshield", {0.0f, 4.0f, 3.62f}, {4.6f, 1.4f, 0.05f}, colour::kGlass);
  Box(scene, body, "Beacon", {0.0f, 5.05f, 1.8f}, {1.2f, 0.3f, 0.6f}, colour::kYellow);
  for (float side : {-1.0f, 1.0f})
    Part(scene, body, "Stack", Primitive::kCylinder, {side * 2.2f, 4.6f, -0.4f}, {0.35f, 1.2f, 0.35f},
         colour::kBumper);
  // The blade: a wide striped shield on two arms, raked back.
  for (float side : {-1.0f, 1.0f})
    Box(scene, body, "BladeArm", {side * 1.6f, 0.9f, 4.6f}, {0.4f, 0.4f, 2.0f}, colour::kBumper);
  // The bands hang from one tilted parent, so the blade leans as a single piece and its angle is
  // set in one place.
  GameObject& blade = Empty(scene, body, "Blade", {0.0f, 1.0f, 6.0f});
  blade.transform().SetLocalEulerAngles({-15.0f, 0.0f, 0.0f});
  // An odd number gives both ends the same colour, yellow.
  constexpr int kBands = 9;
  constexpr float kBladeWidth = 7.6f;
  // Each band is about 0.844 wide, and the half step puts its centre in the middle of its share:
  // band 0 at about -3.38, band 4 at 0, band 8 at 3.38.
  for (int i = 0; i < kBands; ++i)
    Box(scene, blade.transform(), "BladeBand",
        {-0.5f * kBladeWidth + kBladeWidth / kBands * (static_cast<float>(i) + 0.5f), 0.0f, 0.0f},
        {kBladeWidth / kBands, 2.2f, 0.4f}, i % 2 == 0 ? colour::kYellow : colour::kBlack);
  // The headlamps go on the front of the cabin at z 3.6, higher than the blade, which would hide
  // lamps set low on the body.
  Lights(scene, body, 3.0f, 3.62f, -5.82f, 2.0f);
  game::VehicleLooks::Look look = Wheels(scene, body, 1.3f, 0.7f);
  // Behind the cabin, whose back is at z 0, and level with the top of the beacon at 5.2.
  look.mount = {0.0f, 5.2f, -0.8f};
  return look;
}

game::VehicleLooks::Look WarRig(Scene& scene, Transform& body) {
  Shadowed(Box(scene, body, "Body", {0.0f, 1.4f, 0.0f}, {6.0f, 2.3f, 11.8f}, colour::kRigSteel));
  Box(scene, body, "Cabin", {0.0f, 3.5f, 1.0f}, {5.0f, 1.9f, 4.6f}, colour::kRigSteel);
  // Slits for windows, rusty plates and a cage on the roof.
  Box(scene, body, "Slit", {0.0f, 3.8f, 3.32f}, {4.2f, 0.45f, 0.05f}, colour::kGlass);
  for (float side : {-1.0f, 1.0f}) {
    Box(scene, body, "Plate", {side * 3.02f, 1.5f, 2.0f}, {0.06f, 1.6f, 3.6f}, colour::kRust);
    // The slight tilt of 4 degrees makes the rear plate look roughly fitted. Both plates lie
    // against the body's side at 3.0.
    Box(scene, body, "Plate", {side * 3.02f, 1.6f, -3.0f}, {0.06f, 1.4f, 4.0f}, colour::kRust, {4.0f, 0, 0});
    Box(scene, body, "CageBar", {side * 2.3f, 4.9f, 1.0f}, {0.15f, 0.9f, 4.4f}, colour::kBlack);
  }
  Box(scene, body, "RamPlate", {0.0f, 1.0f, 6.05f}, {6.2f, 1.6f, 0.3f}, colour::kRust);
  // The capsules are turned to point forward, 1.6 apart and even about the middle.
  for (float x : {-2.4f, -0.8f, 0.8f, 2.4f})
    Part(scene, body, "Spike", Primitive::kCapsule, {x, 1.0f, 6.6f}, {0.3f, 0.5f, 0.3f}, colour::kChrome,
         {90.0f, 0.0f, 0.0f});
  Box(scene, body, "FuelDrum", {0.0f, 3.1f, -3.6f}, {4.0f, 1.6f, 2.6f}, colour::kRust);
  Lights(scene, body, 2.4f, 6.22f, -5.92f, 2.1f);
  game::VehicleLooks::Look look = Wheels(scene, body, 1.3f, 0.8f);
  // Just clear of the cage bars, which rise from the cabin roof at 4.45 to 5.35.
  look.mount = {0.0f, 5.4f, 1.0f};
  return look;
}

using BodyBuilder = game::VehicleLooks::Look (*)(Scene&, Transform&);
// In the garage's order.
constexpr BodyBuilder kBodies[] = {Hatchback, Pickup, Muscle, CamperVan, Plough, MonsterTruck, WarRig};
// Compares the counts only, so a vehicle added without a body stops the build, but two entries in
// the wrong order do not: the table's order has to be kept by hand.
static_assert(std::size(kBodies) == game::kVehicles.size(), "a body for every vehicle");

}  // namespace

void AddVehicleBodies(Scene& scene, GameObject& car) {
  auto& looks = car.AddComponent<game::VehicleLooks>();
  for (size_t i = 0; i < std::size(kBodies); ++i) {
    // One index picks both the id and the builder, so a body in the wrong slot would carry another
    // vehicle's name.
    GameObject& body = scene.CreateObject("Look_" + std::string(game::kVehicles[i].id), &car.transform());
    game::VehicleLooks::Look look = kBodies[i](scene, body.transform());
    // The builders see only the transform, so the body object is recorded here.
    look.body = body;
    body.SetActive(false);
    // Stored last, once the look is complete, and in vehicle order, so position i in the list
    // belongs to vehicle i.
    looks.looks.push_back(look);
  }
}

}  // namespace content
