// The touch-controller demo: one small scene per controller of the kit, each a sample of how to
// set one up, with a scripted pointer for runs without a person and a report of what it did.
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
class Scene;
class ScriptedInput;
class Text;
class Transform;
}  // namespace engine

namespace app::demo {

struct ControllerDemo {
  const char* tab;    // the tab's label
  const char* title;  // the controller's class name
  const char* howTo;  // how to use it, one or two short lines
  void (*build)(engine::Scene& scene);
  /// Moves the pointer for `frame` (0 = the scene's first frame) on a screen of `screen` pixels.
  void (*script)(int frame, glm::vec2 screen, engine::ScriptedInput& input);
  int frames;        // the script's length
  int pictureFrame;  // the frame that a screenshot shows
  /// What the controller did, read from the scene after the script; "controller" names it.
  nlohmann::ordered_json (*report)(engine::Scene& scene);
  /// The report as one line of text.
  std::string (*line)(const nlohmann::ordered_json& report);
};

// The demos, one file each.
ControllerDemo FollowFingerDemo();
ControllerDemo FollowFingerRotateDemo();
ControllerDemo JoystickDemo();
ControllerDemo SwipeDemo();

/// Follow finger, rotate, joystick, swipe: the build index of each scene is its place here.
const std::vector<ControllerDemo>& ControllerDemos();
/// Registers every demo scene with the engine, by build index.
void RegisterDemoScenes(engine::Engine& engine);

// ---- What the scenes share (demo_stage.cpp) ----

/// Where the camera stands and looks, and the height of the tiled floor.
struct View {
  glm::vec3 eye;
  glm::vec3 lookAt;
  float floorY = 0.0f;
};

/// The camera of the scenes played on the floor: high behind the middle of the floor, looking down.
inline constexpr View kTopView{{0.0f, 17.0f, -12.5f}, {0.0f, 0.0f, 1.0f}};

/// The canvas of a demo scene and the live line under its title.
struct Stage {
  engine::Transform* canvas = nullptr;
  engine::Text* readout = nullptr;
};

/// The camera, a tiled floor, and a canvas with the four tabs (tapping one, or the keys 1 to 4,
/// opens that demo), the title, the how-to line and a readout that `readout` fills every frame.
Stage BuildStage(engine::Scene& scene, int index, const View& view, std::function<std::string()> readout);
/// A coloured cube on the floor with a nose that shows where it faces.
engine::GameObject& AddCube(engine::Scene& scene, const char* name, glm::vec4 colour,
                            engine::Transform* parent);

/// A straight drag: the pointer goes down at `from` on frame `start`, moves evenly to `to` by frame
/// `start + steps` and is let go on frame `release`. Positions are fractions of the screen.
void Drag(int frame, glm::vec2 screen, engine::ScriptedInput& input, int start, int steps, int release,
          glm::vec2 from, glm::vec2 to);

/// A vector as a JSON array, rounded to thousandths.
nlohmann::ordered_json Json(glm::vec3 v);
nlohmann::ordered_json Json(glm::vec2 v);
double Round(float value);

}  // namespace app::demo
