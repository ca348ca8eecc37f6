// Demo: ControllerFollowFingerRotate. Sideways drags swing a ball on an arm around a dial's hub.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "app/demo/controller_demo.h"
#include "content/Primitives.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/scripted_input.h"
#include "engine/math/math.h"
#include "game/controllers/ControllerFollowFingerRotate.h"

namespace app::demo {

namespace {

using game::ControllerFollowFingerRotate;

constexpr glm::vec4 kBall{1.0f, 0.45f, 0.25f, 1.0f};
constexpr glm::vec4 kArm{0.85f, 0.85f, 0.90f, 1.0f};
constexpr glm::vec4 kDial{0.24f, 0.29f, 0.40f, 1.0f};
constexpr glm::vec4 kTick{0.62f, 0.68f, 0.78f, 1.0f};
// The dial's face is 13 units across and centred on the origin, so its lowest point is at -6.5,
// where it touches the floor.
constexpr float kFloor = -6.5f;

/// The pivot's turn about world forward, in -180..180 degrees.
float PivotAngle(const ControllerFollowFingerRotate& controller) {
  // Takes the shortest signed difference from 0, so 315 degrees reads as -45. Whole turns are
  // lost: a pivot turned by 370 degrees reads as 10.
  return engine::math::DeltaAngle(0.0f, controller.center->transform().localEulerAngles().z);
}

// ---- Init: a dial standing on the floor, the pivot at its hub with the arm, and the ball ----

void Build(engine::Scene& scene) {
  engine::GameObject& dial = scene.CreateObject("Dial");
  engine::Transform& d = dial.transform();
  // A sphere squashed to 0.2 deep. At z = 0.7 it lies behind the arm as seen from the camera at z
  // = -24, with the ticks at 0.5 just in front of it.
  content::Part(scene, d, "Face", engine::Primitive::kSphere, {0.0f, 0.0f, 0.7f}, {13.0f, 13.0f, 0.2f},
                kDial);
  for (int hour = 0; hour < 12; ++hour) {
    // Sine gives x and cosine gives y, so hour 0 is at the top and the count goes towards +x. Hour
    // 3 is 90 degrees: the tick sits at (5.9, 0) and its turn of -90 degrees points its long side
    // at the hub.
    const float angle = static_cast<float>(hour) * 30.0f * engine::math::Deg2Rad;
    content::Part(scene, d, "Tick", engine::Primitive::kBox,
                  {5.9f * std::sin(angle), 5.9f * std::cos(angle), 0.5f}, {0.18f, 0.6f, 0.05f}, kTick,
                  {0.0f, 0.0f, -static_cast<float>(hour) * 30.0f});
  }

  engine::GameObject& pivot = scene.CreateObject("Pivot");
  content::Part(scene, pivot.transform(), "Hub", engine::Primitive::kSphere, glm::vec3(0.0f), glm::vec3(0.9f),
                kArm);
  // Five units long and centred 2.5 above the pivot, so one end stays at the hub while the pivot
  // turns.
  content::Part(scene, pivot.transform(), "Arm", engine::Primitive::kBox, {0.0f, 2.5f, 0.0f},
                {0.25f, 5.0f, 0.25f}, kArm);

  engine::GameObject& ball = scene.CreateObject("Ball");
  auto& body = ball.AddComponent<engine::MeshRenderer>(engine::Primitive::kSphere);
  content::Paint(body, "Ball", kBall);
  ball.transform().SetLocalScale(glm::vec3(1.4f));
  auto& controller = ball.AddComponent<ControllerFollowFingerRotate>();
  controller.center = &pivot;  // at start the ball goes to (0, radius, 0) and becomes the pivot's child

  engine::Handle<ControllerFollowFingerRotate> handle(&controller);
  // The eye and the target share the height 1.2, so the camera looks level along +z and sees the
  // dial face on.
  BuildStage(scene, 1, {{0.0f, 1.2f, -24.0f}, {0.0f, 1.2f, 0.0f}, kFloor}, [handle] {
    // The centre is tested as well as the controller, because PivotAngle dereferences it.
    if (!handle || !handle->center) return std::string();
    return fmt::format("pivot turned {:.0f} degrees   finger travel {:.2f} units", PivotAngle(*handle),
                       handle->indicatorPosition().x);
  });
}

// ---- Update: a tenth of the screen to the right twice (45 degrees each), then back three tenths ----

void Script(int frame, glm::vec2 screen, engine::ScriptedInput& input) {
  // The second drag starts at (0.50, 0.30) although the first ended at (0.40, 0.50), which shows
  // that a new press does not make the arm jump. The travels add up to 0.1 + 0.1 - 0.3 = -0.1 of
  // the width, so at 45 degrees per tenth the pivot ends 45 degrees to the other side of its
  // start. A release precedes the next press (60 before 80, 130 before 150), as there is one
  // pointer.
  Drag(frame, screen, input, 10, 30, 60, {0.30f, 0.50f}, {0.40f, 0.50f});
  Drag(frame, screen, input, 80, 30, 130, {0.50f, 0.30f}, {0.60f, 0.30f});
  Drag(frame, screen, input, 150, 50, 220, {0.70f, 0.50f}, {0.40f, 0.50f});
}

// ---- Report ----

nlohmann::ordered_json Report(engine::Scene& scene) {
  const ControllerFollowFingerRotate& controller = *scene.FindObjectOfType<ControllerFollowFingerRotate>();
  // The object's position is taken in world space: the ball is a child of the pivot, so its local
  // position would not show the swing.
  return {{"controller", "ControllerFollowFingerRotate"},
          {"mode", controller.mode()},
          {"direction", controller.direction()},
          {"indicator_x", Round(controller.indicatorPosition().x)},
          {"angle_degrees", Round(PivotAngle(controller))},
          {"object", Json(controller.transform().position())}};
}

std::string Line(const nlohmann::ordered_json& r) {
  // The two names are read with get<std::string>() because dump() would print them with quotation
  // marks.
  return fmt::format(
      "ControllerFollowFingerRotate ({}, {}): pivot turned {} degrees for a finger travel of {} units, "
      "object at {}",
      r["mode"].get<std::string>(), r["direction"].get<std::string>(), r["angle_degrees"].dump(),
      r["indicator_x"].dump(), r["object"].dump());
}

}  // namespace

ControllerDemo FollowFingerRotateDemo() {
  // Frame 120 lies between the end of the second movement on 110 and its release on 130, so the
  // picture shows the arm after both drags to the right with the finger still down.
  return {.tab = "Rotate",
          .title = "ControllerFollowFingerRotate",
          .howTo = "Drag sideways. A tenth of the screen turns\nthe arm 45 degrees; a new drag carries on.",
          .build = Build,
          .script = Script,
          .frames = 240,
          .pictureFrame = 120,
          .report = Report,
          .line = Line};
}

}  // namespace app::demo
