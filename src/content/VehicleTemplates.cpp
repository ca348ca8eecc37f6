// The car, the camera rig and the track pieces, built from primitives. The car's parts are in
// its local units (it is scaled by 0.27); the track pieces are in world units.
#include "content/VehicleTemplates.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>
#include <string>

#include "content/Effects.h"
#include "content/Primitives.h"
#include "content/VehicleBodies.h"
#include "engine/core/scene.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "game/levels/Kinds.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/Rotation.h"
#include "game/vehicle/CameraManager.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/EndGate.h"
#include "game/vehicle/GasCan.h"
#include "game/vehicle/Obstacle.h"
#include "game/vehicle/VehicleLooks.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Primitive;
using engine::Scene;
using engine::Transform;
using glm::vec3;
using glm::vec4;

namespace colour {
constexpr vec4 kWhite{0.95f, 0.95f, 0.95f, 1.0f};
constexpr vec4 kSkid{0.05f, 0.05f, 0.05f, 0.85f};
constexpr vec4 kHazardYellow{1.00f, 0.80f, 0.05f, 1.0f};
constexpr vec4 kHazardBlack{0.08f, 0.08f, 0.08f, 1.0f};
constexpr vec4 kCanRed{0.85f, 0.08f, 0.08f, 1.0f};
constexpr vec4 kCanDark{0.50f, 0.03f, 0.03f, 1.0f};
constexpr vec4 kPost{0.90f, 0.90f, 0.92f, 1.0f};
constexpr vec4 kDoor{0.95f, 0.55f, 0.10f, 1.0f};
constexpr vec4 kSky{0.53f, 0.76f, 0.92f, 1.0f};
constexpr vec4 kBarrelRed{0.78f, 0.12f, 0.08f, 1.0f};
constexpr vec4 kBarrelTop{0.22f, 0.22f, 0.24f, 1.0f};
constexpr vec4 kPlank{0.62f, 0.42f, 0.24f, 1.0f};
constexpr vec4 kPlankDark{0.45f, 0.30f, 0.17f, 1.0f};
constexpr vec4 kWarnRed{0.88f, 0.14f, 0.12f, 1.0f};
}  // namespace colour

/// A child drawing a primitive at a local placement.

GameObject& Box(Scene& scene, Transform& parent, std::string name, vec3 position, vec3 size, vec4 colour,
                vec3 turn = vec3(0.0f)) {
  // Size becomes the local scale of the primitive, so for children of the scaled car both position
  // and size shrink by 0.27. The turn is in degrees, as the 45 and 18 passed further down show.
  return Part(scene, parent, std::move(name), Primitive::kBox, position, size, colour, turn);
}

// Makes a child with no mesh, for use as a pivot, a marker or a mount for components. Its rotation
// keeps its default until the caller sets it.
GameObject& Empty(Scene& scene, Transform& parent, std::string name, vec3 position) {
  GameObject& object = scene.CreateObject(std::move(name), &parent);
  object.transform().SetLocalPosition(position);
  return object;
}

// ---- The car (local units; world = local x 0.27, the road at local y -0.648) ----

constexpr float kCarScale = 0.27f;
// Wheel offsets from the car's centre in local units: 2.75 and 3.5 become about 0.74 and 0.95 in
// the world. The skid marks use them with negative z, which is the rear.
constexpr float kWheelX = 2.75f;
constexpr float kWheelZ = 3.5f;

// The controller is added first because the skid trails and zombie targets made further down are
// pushed into its lists. Everything is a child of the car, so it follows the car's position and
// its scale.
GameObject& BuildCar(Scene& scene) {
  GameObject& car = scene.CreateObject("Car");
  car.SetTag("Player");
  Transform& t = car.transform();
  // The height puts the wheels on the ground: 0.648 below the origin times 0.27 is 0.175, so the
  // road comes out at world y 0. Changing the scale means changing this height too.
  t.SetPosition({0.0f, 0.175f, 0.0f});
  t.SetLocalScale(vec3(kCarScale));

  auto& controller = car.AddComponent<game::CarController>();
  controller.restraint = {-4.0f, 4.0f};
  // Every vehicle's body, the first one shown; its front pivots steer and its wheels turn.
  AddVehicleBodies(scene, car);
  // VehicleLooks has to be on the car itself by now, put there by AddVehicleBodies. The pointer is
  // used unchecked, so this call cannot move above that one.
  car.GetComponent<game::VehicleLooks>()->Show(0);

  // The marks sit at local y -0.6, which is 0.048 above the road level of -0.648, or about 0.013
  // in the world. That keeps the trails just above the surface instead of level with it.
  for (float side : {-1.0f, 1.0f}) {
    GameObject& mark =
        Empty(scene, t, side < 0 ? "SkidMarkL" : "SkidMarkR", {side * kWheelX, -0.6f, -kWheelZ});
    auto& trail = mark.AddComponent<engine::TrailRenderer>();
    trail.time = 1.2f;
    trail.width = 0.22f;
    trail.color = colour::kSkid;
    trail.minVertexDistance = 0.2f;
    controller.skidMarks.push_back(&trail);
  }

  // Numbered front to back, left before right: ZombieTarget0 is at the front left (-3, 1.4, 3.2)
  // and ZombieTarget5 at the rear right (3, 1.4, -3.2). The controller's list has the same order.
  int index = 0;
  for (float z : {3.2f, 0.0f, -3.2f})
    for (float side : {-1.0f, 1.0f})
      controller.zombieTargets.push_back(
          Empty(scene, t, "ZombieTarget" + std::to_string(index++), {side * 3.0f, 1.4f, z}));

  auto& collider = car.AddComponent<engine::BoxCollider>();
  // Local units again: scaled by 0.27 the box is about 1.57 wide, 1.0 tall and 3.08 long. Its
  // centre is at half its height, so its underside is level with the car's origin, 0.175 above the
  // road.
  collider.SetSize({5.8f, 3.7f, 11.4f});
  collider.SetCenter({0.0f, 1.85f, 0.0f});
  // Moved by setting its position, and still reporting contacts.
  auto& body = car.AddComponent<engine::Rigidbody>();
  body.SetKinematic(true);
  body.useGravity = false;
  return car;
}

// ---- The camera rig ----

GameObject& BuildCameraRig(Scene& scene) {
  // The manager must exist before the rig is placed, since the starting position is read from its
  // startPos.
  GameObject& rig = scene.CreateObject("CameraRig");
  auto& manager = rig.AddComponent<game::CameraManager>();
  rig.transform().SetPosition(manager.startPos);
  // Positive pitch looks down, just as -90 points the confetti cone up.
  rig.transform().SetEulerAngles({15.0f, 0.0f, 0.0f});
  // The lens has no offset of its own, so it starts exactly at the rig's placement. CameraShake
  // sits on this child while CameraManager sits on the parent.
  GameObject& lens = scene.CreateObject("Main Camera", &rig.transform());
  lens.SetTag(engine::Camera::kMainCameraTag);
  auto& camera = lens.AddComponent<engine::Camera>();
  // Portrait 9:16: 60 degrees tall is about 36 wide, the road's width at the car.
  camera.fieldOfView = 60.0f;
  camera.nearClipPlane = 0.3f;
  camera.farClipPlane = 400.0f;
  camera.backgroundColor = colour::kSky;
  lens.AddComponent<game::CameraShake>().SetEnabled(false);  // idle until a hit shakes it
  return rig;
}

// ---- The finish gate (world units, origin on the road's centre line) ----

constexpr float kPostX = 5.6f;
// The posts' inner faces are at 5.6 - 0.35 = 5.25, so the hinges stand 0.05 inside them.
constexpr float kDoorPivotX = 5.2f;
// Slightly longer than the 5.2 from hinge to centre line, because the closed doors stand at an
// angle and still have to reach the middle.
constexpr float kDoorLength = 5.4f;
constexpr float kDoorHeight = 2.6f;

void GateFrame(Scene& scene, Transform& gate) {
  for (float side : {-1.0f, 1.0f})
    Box(scene, gate, side < 0 ? "PostL" : "PostR", {side * kPostX, 2.4f, 0.0f}, {0.7f, 4.8f, 0.7f},
        colour::kPost);
  // A chequered beam: two rows of twelve squares.
  GameObject& beam = Empty(scene, gate, "Beam", {0.0f, 5.0f, 0.0f});
  // Square centres run from -5.5 to 5.5, so the beam spans -6 to 6 and covers the posts' outer
  // faces at 5.95. Adding row and column before testing for even shifts the second row by one
  // square, which makes the chequer.
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 12; ++column)
      Box(scene, beam.transform(), "Square",
          {-5.5f + static_cast<float>(column), row == 0 ? -0.225f : 0.225f, 0.0f}, {1.0f, 0.45f, 0.8f},
          (row + column) % 2 == 0 ? colour::kHazardBlack : colour::kWhite);
}

/// A door pivot at the post; the door leaf runs along `leafDirection` (+1 or -1 local z).
GameObject& Door(Scene& scene, Transform& gate, const char* name, float x, float restYaw,
                 float leafDirection) {
  GameObject& pivot = Empty(scene, gate, name, {x, 0.0f, 0.0f});
  pivot.transform().SetLocalEulerAngles({0.0f, restYaw, 0.0f});
  // Half a door's length from the pivot, so that one end of the leaf lies on the hinge and turning
  // the pivot swings the whole door.
  const float z = leafDirection * kDoorLength * 0.5f;
  Box(scene, pivot.transform(), "Leaf", {0.0f, kDoorHeight * 0.5f, z}, {0.2f, kDoorHeight, kDoorLength},
      colour::kDoor);
  // At 0.24 thick against the leaf's 0.2, the stripe stands out 0.02 on both faces and so is
  // visible from either side.
  Box(scene, pivot.transform(), "Stripe", {0.0f, kDoorHeight * 0.55f, z}, {0.24f, 0.35f, kDoorLength},
      colour::kWhite);
  return pivot;
}

// A particle system here has one start colour, so each colour gets its own emitter; together they
// burst 180 pieces.
GameObject& Confetti(Scene& scene, Transform& gate) {
  GameObject& confetti = Empty(scene, gate, "Confetti", {0.0f, 5.4f, 0.0f});
  const vec4 colours[] = {
      {0.95f, 0.20f, 0.30f, 1.0f}, {1.00f, 0.85f, 0.10f, 1.0f}, {0.20f, 0.50f, 1.00f, 1.0f}};
  uint32_t seed = 101;  // their own streams: effects never move the game's shared random numbers
  for (const vec4& c : colours) {
    GameObject& emitter = Empty(scene, confetti.transform(), "ConfettiEmitter", vec3(0.0f));
    emitter.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // cone pointing up
    auto& particles = emitter.AddComponent<engine::ParticleSystem>();
    particles.burstCount = 60;
    particles.startSpeed = 9.0f;
    particles.startLifetime = 2.5f;
    particles.startSize = 0.18f;
    particles.startColor = c;
    particles.gravityModifier = 0.6f;
    particles.shape = engine::ParticleSystem::Shape::kCone;
    particles.coneAngle = 35.0f;
    particles.shapeRadius = 3.0f;
    // Seeds 101, 102 and 103. The emitters share their place and settings, so with equal seeds the
    // three colours could fly along the same paths.
    particles.randomSeed = seed++;
  }
  return confetti;
}

GameObject& BuildFinishGate(Scene& scene) {
  GameObject& gate = scene.CreateObject("FinishGate");
  Transform& t = gate.transform();
  auto& endGate = gate.AddComponent<game::EndGate>();
  GateFrame(scene, t);
  // Open along the road; they close to yaw 111 and 68, meeting behind the car.
  endGate.door1 = Door(scene, t, "Door1", -kDoorPivotX, 0.0f, 1.0f);
  // Yaw 180 turns a leaf built towards -z round to +z, parallel to the first door. Closed at 68,
  // its tip is near x 0.19, z -2.02; the first door's tip at 111 is near x -0.16, z -1.94, so they
  // almost touch.
  endGate.door2 = Door(scene, t, "Door2", kDoorPivotX, 180.0f, -1.0f);

  // Ahead of the gate, so that the car has cleared the doors' sweep when it leaves the trigger.
  GameObject& trigger = Empty(scene, t, "FinishTrigger", {0.0f, 1.5f, 3.0f});
  trigger.SetTag("Finish");
  auto& box = trigger.AddComponent<engine::BoxCollider>();
  // As wide as the gap between the hinges, 10.4, and covering z 2 to 4. For a car on the centre
  // line, whose sides are at about 0.78, the door tips sweep out to about z 3.1 there, so a car
  // whose rear has passed 4 is beyond them.
  box.SetSize({2.0f * kDoorPivotX, 3.0f, 2.0f});
  box.SetTrigger(true);
  endGate.finishTrigger = trigger;

  const vec3 viewpoint{-6.5f, 4.5f, 13.0f};
  const vec3 lookAt{0.0f, 0.8f, 4.0f};
  GameObject& cameraTarget = Empty(scene, t, "CameraTarget", viewpoint);
  // The direction is (6.5, -3.7, -9): from ahead of the gate, back and down towards it. Both
  // points are in the gate's space and the rotation is local, so the view stays right wherever the
  // gate is placed or turned. The two points must differ for there to be a direction.
  cameraTarget.transform().SetLocalRotation(engine::math::LookRotation(lookAt - viewpoint));
  endGate.CameraTarget = cameraTarget;
  endGate.confetti = Confetti(scene, t);
  return gate;
}

// ---- Track pieces ----

GameObject& BuildGasCan(Scene& scene) {
  GameObject& can = scene.CreateObject("GasCan");
  Transform& t = can.transform();
  can.AddComponent<game::GasCan>();
  Box(scene, t, "Can", {0.0f, 0.7f, 0.0f}, {0.8f, 1.0f, 0.4f}, colour::kCanRed);
  // The can's faces are at z ±0.2, and a label centred at 0.205 reaches 0.215, so it shows just
  // proud of the red.
  Box(scene, t, "LabelFront", {0.0f, 0.7f, -0.205f}, {0.5f, 0.4f, 0.02f}, colour::kWhite);
  Box(scene, t, "LabelBack", {0.0f, 0.7f, 0.205f}, {0.5f, 0.4f, 0.02f}, colour::kWhite);
  Box(scene, t, "Handle", {-0.1f, 1.3f, 0.0f}, {0.45f, 0.12f, 0.14f}, colour::kCanDark);
  Part(scene, t, "Spout", Primitive::kCylinder, {0.27f, 1.3f, 0.0f}, {0.14f, 0.12f, 0.14f},
       colour::kHazardYellow);
  // Sparkles circling the can on a tilted orbit, against the can's own spin.
  GameObject& orbit = Empty(scene, t, "Sparkles", {0.0f, 0.75f, 0.0f});
  // The tilt is on this parent and the spin on its child, so the sparkles turn about the tilted
  // axis. With both on one object, the spin and the tilt would share one rotation.
  orbit.transform().SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
  GameObject& spinner = Empty(scene, orbit.transform(), "Spinner", vec3(0.0f));
  auto& spin = spinner.AddComponent<game::Rotation>();
  spin.y = true;
  spin.reverse = true;
  spin.speed = 360;
  // Quarter turns in radians, giving four sparkles evenly spaced on a circle of radius 0.9.
  for (float angle : {0.0f, 1.5708f, 3.1416f, 4.7124f})
    Part(scene, spinner.transform(), "Sparkle", Primitive::kSphere,
         {0.9f * std::cos(angle), 0.0f, 0.9f * std::sin(angle)}, vec3(0.22f), colour::kHazardYellow);
  auto& trigger = can.AddComponent<engine::BoxCollider>();
  // Larger than the 0.8 by 0.4 can and square in plan, so the can's spin hardly changes how near
  // the car must come. It reaches from the road to 1.6.
  trigger.SetSize({1.4f, 1.6f, 1.4f});
  trigger.SetCenter({0.0f, 0.8f, 0.0f});
  trigger.SetTrigger(true);
  return can;
}

// Upright hazard stripes about 0.3 wide, an odd number so that both ends are yellow; a wide
// block gets wider stripes rather than more of them.
void BlockLook(Scene& scene, Transform& t, vec3 size) {
  constexpr float kMaxBands = 15.0f;
  // Rounded to the nearest count: 3 wide gives 10, 9 wide would give 30 but is held at 15, and
  // anything very narrow still gets one.
  int bands = static_cast<int>(std::lround(std::clamp(size.x / 0.3f, 1.0f, kMaxBands)));
  // The limit itself is odd, so this step cannot push the count past it: 10 becomes 11, while 15
  // stays.
  if (bands % 2 == 0) ++bands;
  // Dividing the full width keeps the stripes flush with the collider's sides: 3 wide in 11
  // stripes makes each about 0.27, and 9 wide in 15 makes each 0.6.
  const float width = size.x / static_cast<float>(bands);
  for (int i = 0; i < bands; ++i)
    Box(scene, t, "Stripe", {-0.5f * size.x + width * (static_cast<float>(i) + 0.5f), 0.5f * size.y, 0.0f},
        {width, size.y, size.z}, i % 2 == 0 ? colour::kHazardYellow : colour::kHazardBlack);
}

// A red drum with yellow hazard bands and a dark lid.
void BarrelLook(Scene& scene, Transform& t, vec3 size) {
  // Used as the scale across the drum, so the surface lies at half this value from the axis.
  // Taking the smaller side keeps the drum round and within the given footprint.
  const float radius = std::min(size.x, size.z);
  // A cylinder's y scale is half its height: for a height of 1.2 the scale is 0.6, centred at 0.6,
  // and the drum spans 0 to 1.2.
  Part(scene, t, "Drum", Primitive::kCylinder, {0.0f, 0.5f * size.y, 0.0f}, {radius, 0.5f * size.y, radius},
       colour::kBarrelRed)
      .GetComponent<engine::MeshRenderer>()
      ->castsShadow = true;
  // Four per cent wider than the drum, so that the bands stand out from its surface instead of
  // coinciding with it.
  for (float share : {0.25f, 0.75f})
    Part(scene, t, "Band", Primitive::kCylinder, {0.0f, share * size.y, 0.0f},
         {radius * 1.04f, 0.06f * size.y, radius * 1.04f}, colour::kHazardYellow);
  Part(scene, t, "Lid", Primitive::kCylinder, {0.0f, size.y, 0.0f}, {radius * 0.96f, 0.02f, radius * 0.96f},
       colour::kBarrelTop);
  // A square turned 45 degrees into a diamond on the -z side, the side an oncoming car sees. The
  // 0.01 offset is half its thickness, so its back just touches the drum.
  Box(scene, t, "Warning", {0.0f, 0.5f * size.y, -0.5f * radius - 0.01f},
      {0.35f * radius, 0.35f * radius, 0.02f}, colour::kHazardBlack, {0.0f, 0.0f, 45.0f});
}

// Planks across the width on two trestles, with red and white boards on top.
void BarricadeLook(Scene& scene, Transform& t, vec3 size) {
  // Each side gets two legs leaning opposite ways about x, crossing at mid height. The 1.05 makes
  // up for the lean: 1.05 times the cosine of 18 degrees is about 1, so they still reach full
  // height.
  for (float side : {-1.0f, 1.0f})
    for (float lean : {-18.0f, 18.0f})
      Box(scene, t, "Trestle", {side * 0.42f * size.x, 0.5f * size.y, 0.0f}, {0.12f, size.y * 1.05f, 0.12f},
          colour::kPlankDark, {lean, 0.0f, 0.0f});
  const int planks = 3;
  for (int i = 0; i < planks; ++i) {
    // Plank centres at 0.3, 0.55 and 0.8 of the height; each is 0.18 tall, which leaves gaps of
    // 0.07.
    const float y = size.y * (0.3f + 0.25f * static_cast<float>(i));
    Box(scene, t, "Plank", {0.0f, y, -0.1f}, {size.x, 0.18f * size.y, 0.1f},
        i % 2 == 0 ? colour::kPlank : colour::kPlankDark);
  }
  constexpr int kBoards = 6;
  const float width = size.x / static_cast<float>(kBoards);
  // The boards cover 0.84 to 1.0 of the height and overlap the top plank, which ends at 0.89.
  // Their place at z -0.16 puts them in front of it. The count is fixed, so a wider barricade gets
  // wider boards.
  for (int i = 0; i < kBoards; ++i)
    Box(scene, t, "Board", {-0.5f * size.x + width * (static_cast<float>(i) + 0.5f), size.y * 0.92f, -0.16f},
        {width, 0.16f * size.y, 0.06f}, i % 2 == 0 ? colour::kWarnRed : colour::kWhite);
}

// Without a kind this is a plain block, and the component keeps its default numbers. The kind is
// read during the build and its pointer is not kept.
GameObject& BuildObstacle(Scene& scene, vec3 size, const game::ObstacleKind* kind) {
  assert(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f && "an obstacle needs a positive size");
  GameObject& obstacle = scene.CreateObject(
      kind && kind->look != game::ObstacleLook::Block ? "Obstacle_" + kind->id : std::string("Obstacle"));
  Transform& t = obstacle.transform();
  auto& component = obstacle.AddComponent<game::Obstacle>();
  const game::ObstacleLook look = kind ? kind->look : game::ObstacleLook::Block;
  if (kind) {
    component.speedCost = kind->speedCost;
    component.burstRadius = kind->burstRadius;
    // The fire effect is made just for kinds with a positive radius; for others the component's
    // burst is left as it was.
    if (kind->burstRadius > 0.0f) component.burst = FireBurst();
  }
  // There is no default case, so a look added to the enum needs a case here or its obstacle gets a
  // collider and nothing to see.
  switch (look) {
    case game::ObstacleLook::Block:
      BlockLook(scene, t, size);
      break;
    case game::ObstacleLook::Barrel:
      BarrelLook(scene, t, size);
      break;
    case game::ObstacleLook::Barricade:
      BarricadeLook(scene, t, size);
      break;
  }
  // The same box for every look, filling the given size even where the drum or planks do not.
  // Raising the centre by half the height rests it on the road.
  auto& collider = obstacle.AddComponent<engine::BoxCollider>();
  collider.SetSize(size);
  collider.SetCenter({0.0f, 0.5f * size.y, 0.0f});
  return obstacle;
}

GameObject& BuildTarget(Scene& scene) {
  GameObject& target = scene.CreateObject("Target");
  target.SetTag("Target");
  auto& trigger = target.AddComponent<engine::BoxCollider>();
  // Spans y 0 to 2 with no mesh attached; the tag set above is what tells it apart from other
  // triggers.
  trigger.SetSize({3.0f, 2.0f, 1.0f});
  trigger.SetCenter({0.0f, 1.0f, 0.0f});
  trigger.SetTrigger(true);
  return target;
}

}  // namespace

engine::Prefab CarTemplate() {
  return engine::Prefab("Car", BuildCar);
}

engine::Prefab CameraRigTemplate() {
  return engine::Prefab("CameraRig", BuildCameraRig);
}

engine::Prefab FinishGateTemplate() {
  return engine::Prefab("FinishGate", BuildFinishGate);
}

engine::Prefab GasCanTemplate() {
  return engine::Prefab("GasCan", BuildGasCan);
}

engine::Prefab ObstacleTemplate(glm::vec3 size) {
  // The size is captured by value because the builder may run after this call has returned.
  return engine::Prefab("Obstacle",
                        [size](Scene& scene) -> GameObject& { return BuildObstacle(scene, size, nullptr); });
}

engine::Prefab ObstacleTemplate(const game::ObstacleKind& kind, glm::vec3 size) {
  // The kind is copied into the builder, so the caller's one need not outlive this call. The
  // address passed on is that of the copy, which lasts through the build.
  return engine::Prefab("Obstacle_" + kind.id, [kind, size](Scene& scene) -> GameObject& {
    return BuildObstacle(scene, size, &kind);
  });
}

engine::Prefab TargetTemplate() {
  return engine::Prefab("Target", BuildTarget);
}

// Both objects must exist before they can be linked, so the rig's manager gets its car last. The
// rig itself is not returned; it remains in the scene.
engine::GameObject& AddCarAndCameraRig(engine::Scene& scene) {
  GameObject& car = scene.Instantiate(CarTemplate());
  GameObject& rig = scene.Instantiate(CameraRigTemplate());
  rig.GetComponent<game::CameraManager>()->FollowCar = car;
  return car;
}

}  // namespace content
