// Demo: ControllerFollowFinger. A cube follows a red marker that the finger drags around a square.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/demo/controller_demo.h"
#include "content/Primitives.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/scripted_input.h"
#include "game/controllers/ControllerFollowFinger.h"

namespace app::demo {

namespace {

using game::ControllerFollowFinger;

constexpr glm::vec4 kCube{0.25f, 0.70f, 0.95f, 1.0f};
constexpr glm::vec4 kEdge{1.0f, 0.80f, 0.20f, 1.0f};

// Finds the controller by type, so the report needs no state carried over from Build; it does need
// a scene in which Build has run.
ControllerFollowFinger* Controller(engine::Scene& scene) {
  return scene.FindObjectOfType<ControllerFollowFinger>();
}

// ---- Init: the cube with its controller, which builds the holder and the marker itself ----

void Build(engine::Scene& scene) {
  engine::GameObject& cube = AddCube(scene, "Player", kCube, nullptr);
  auto& controller = cube.AddComponent<ControllerFollowFinger>();
  controller.movementType = game::ControllerDirection::Both;
  controller.rangeType = ControllerFollowFinger::RangeType::RECTANGLE;
  controller.moveSpeed = 3.0f;  // slow enough to see the cube chase the marker
  // Has to come before the lookup of kHolderName below, whose result is used at once.
  controller.CreateHolder(true, "");

  // The marker's area: moveStepUnit * 0.5 either way, 5 by 5 units.
  engine::Transform& holder = scene.Find(ControllerFollowFinger::kHolderName)->transform();
  // One pass draws the edge across x and the edge across z on the same side. The strips are 10.1
  // long and so reach 5.05, just past the crossing strips' centre lines at 5, which closes the
  // corners.
  for (float side : {-1.0f, 1.0f}) {
    content::Part(scene, holder, "Edge", engine::Primitive::kBox, {side * 5.0f, 0.03f, 0.0f},
                  {0.12f, 0.04f, 10.1f}, kEdge);
    content::Part(scene, holder, "Edge", engine::Primitive::kBox, {0.0f, 0.03f, side * 5.0f},
                  {10.1f, 0.04f, 0.12f}, kEdge);
  }

  // The readout outlives this function, so it holds a handle that it can test on each call instead
  // of a reference to the controller.
  engine::Handle<ControllerFollowFinger> handle(&controller);
  BuildStage(scene, 0, kTopView, [handle] {
    if (!handle) return std::string();
    const glm::vec3 marker = handle->indicatorChild->transform().localPosition();
    const glm::vec3 moved = handle->transform().localPosition();
    return fmt::format("marker ({:.1f}, {:.1f})   cube ({:.1f}, {:.1f}){}", marker.x, marker.z, moved.x,
                       moved.z, handle->resetPending() ? "   edge!" : "");
  });
}

// ---- Update: a drag to the lower right, a pause, then on past the right edge ----

void Script(int frame, glm::vec2 screen, engine::ScriptedInput& input) {
  // Reaches (0.80, 0.25) on frame 70 and stays pressed until 200. The finger rests from there to
  // frame 110, which gives the slower cube time to catch up.
  Drag(frame, screen, input, 10, 60, 200, {0.50f, 0.35f}, {0.80f, 0.25f});
  if (frame > 110 && frame <= 150) {
    // Runs from 1/40 to 1 while the drag above is still holding the pointer down. x goes from 0.80
    // to 1.15 of the width: 0.975 on frame 130, and past the screen's right edge from frame 133.
    const float t = static_cast<float>(frame - 110) / 40.0f;
    input.MoveTo(glm::vec2(0.80f + 0.35f * t, 0.25f) * screen);
  }
}

// ---- Report ----

nlohmann::ordered_json Report(engine::Scene& scene) {
  ControllerFollowFinger& controller = *Controller(scene);
  const engine::Transform& cube = controller.transform();
  // Pairs that start with a string make a JSON object, and ordered_json keeps them in this order.
  // The mode and range are fixed texts, so they must be changed together with the settings in
  // Build.
  return {{"controller", "ControllerFollowFinger"},
          {"mode", "Both"},
          {"range", "RECTANGLE"},
          {"indicator", Json(controller.indicatorChild->transform().localPosition())},
          {"object", Json(cube.localPosition())},
          {"heading_degrees", Round(cube.localEulerAngles().y)}};
}

std::string Line(const nlohmann::ordered_json& r) {
  // The keys must match those in Report, since operator[] on a const JSON value requires the key
  // to exist.
  return fmt::format(
      "ControllerFollowFinger (Both, RECTANGLE): indicator at {}, object at {}, heading {} degrees",
      r["indicator"].dump(), r["object"].dump(), r["heading_degrees"].dump());
}

}  // namespace

ControllerDemo FollowFingerDemo() {
  // Picture frame 55 falls in the first drag, three quarters of the way along at (0.725, 0.275),
  // while the marker is being pulled. The script runs on for 30 frames from the release on 200.
  return {.tab = "Follow",
          .title = "ControllerFollowFinger",
          .howTo = "Drag anywhere. The red marker follows your\nfinger in the square; the cube follows it.",
          .build = Build,
          .script = Script,
          .frames = 230,
          .pictureFrame = 55,
          .report = Report,
          .line = Line};
}

}  // namespace app::demo
