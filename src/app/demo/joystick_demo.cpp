// Demo: ControllerJoystickSmooth. An on-screen stick steers a cube freely over the floor.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/demo/controller_demo.h"
#include "content/UiWidgets.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "game/controllers/ControllerJoystickSmooth.h"
#include "game/core/GameManager.h"

namespace app::demo {

namespace {

using game::ControllerJoystickSmooth;

constexpr glm::vec4 kCube{0.35f, 0.85f, 0.45f, 1.0f};
// The stick: 380 canvas units wide, its centre 450 units above the bottom edge.
constexpr float kStickSize = 380.0f;
constexpr float kStickCentre = 450.0f;
constexpr glm::vec2 kCanvas{1080.0f, 1920.0f};

/// Asks the game manager for Play once it has started up (it asks for Start when it wakes).
class PlayState : public engine::Component {
 public:
  void Start() override { game::GameManager::Instance().SetState(game::GameState::Play, 0.0f); }
};

/// Keeps the stick's last reading while it was held, for the report.
class StickLog : public engine::Component {
 public:
  engine::Handle<engine::Joystick> stick;
  glm::vec2 lastHeld{0.0f};
  void Update() override {
    if (stick && stick->held()) lastHeld = stick->Direction();
  }
};

// ---- Init: the game manager in Play (the controller moves only then), the cube, the stick ----

void Build(engine::Scene& scene) {
  engine::GameObject& manager = scene.CreateObject("GameManager");
  manager.AddComponent<game::GameManager>();
  manager.AddComponent<PlayState>();

  engine::GameObject& cube = AddCube(scene, "Player", kCube, nullptr);
  auto& controller = cube.AddComponent<ControllerJoystickSmooth>();
  controller.controllerDirection = game::ControllerDirection::Both;
  controller.moveSpeed = 3.0f;

  engine::Handle<ControllerJoystickSmooth> handle(&controller);
  const Stage stage = BuildStage(scene, 2, kTopView, [handle] {
    if (!handle || !handle->joystick) return std::string();
    const glm::vec3 p = handle->transform().position();
    return fmt::format("stick ({:.2f}, {:.2f})   cube ({:.1f}, {:.1f})", handle->joystick->Horizontal(),
                       handle->joystick->Vertical(), p.x, p.z);
  });

  const glm::vec2 bottom{0.5f, 0.0f};
  engine::GameObject& pad = content::ui::Rect(
      scene, "Joystick", *stage.canvas, {bottom, {0.5f, 0.5f}, {0.0f, kStickCentre}, glm::vec2(kStickSize)});
  auto& stick = pad.AddComponent<engine::Joystick>();
  stick.SetColor({0.0f, 0.0f, 0.0f, 0.35f});
  stick.SetKnobColor({1.0f, 1.0f, 1.0f, 0.9f});
  controller.joystick = &stick;
  pad.AddComponent<StickLog>().stick = &stick;
}

// ---- Update: the stick pushed up and to the right, then hard right, then let go ----

void Script(int frame, glm::vec2 screen, engine::ScriptedInput& input) {
  const glm::vec2 centre{0.5f, kStickCentre / kCanvas.y};
  const glm::vec2 unit = glm::vec2(kStickSize * 0.5f) / kCanvas;  // the base's radius, as screen fractions
  Drag(frame, screen, input, 10, 20, 190, centre, centre + unit * glm::vec2(0.45f, 0.45f));
  if (frame > 110 && frame <= 130) {
    const float t = static_cast<float>(frame - 110) / 20.0f;
    input.MoveTo((centre + unit * glm::vec2(0.45f + 0.75f * t, 0.45f - 0.45f * t)) * screen);
  }
}

// ---- Report ----

nlohmann::ordered_json Report(engine::Scene& scene) {
  const ControllerJoystickSmooth& controller = *scene.FindObjectOfType<ControllerJoystickSmooth>();
  const engine::Transform& cube = controller.transform();
  return {{"controller", "ControllerJoystickSmooth"},
          {"mode", "Both"},
          {"object", Json(cube.position())},
          {"heading_degrees", Round(cube.eulerAngles().y)},
          {"stick_last_held", Json(scene.FindObjectOfType<StickLog>()->lastHeld)}};
}

std::string Line(const nlohmann::ordered_json& r) {
  return fmt::format(
      "ControllerJoystickSmooth (Both): object at {}, heading {} degrees, stick last held at {}",
      r["object"].dump(), r["heading_degrees"].dump(), r["stick_last_held"].dump());
}

}  // namespace

ControllerDemo JoystickDemo() {
  return {.tab = "Stick",
          .title = "ControllerJoystickSmooth",
          .howTo = "Push the stick. The cube turns towards it\nand drives, faster the further you push.",
          .build = Build,
          .script = Script,
          .frames = 220,
          .pictureFrame = 100,
          .report = Report,
          .line = Line};
}

}  // namespace app::demo
