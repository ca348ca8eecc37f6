// The demo scenes' shared stage: camera, floor, tabs, title and readout; and the scene list.
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "app/demo/controller_demo.h"
#include "content/Primitives.h"
#include "content/UiLayout.h"
#include "content/UiWidgets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace app::demo {

namespace {

using content::ui::Place;
using content::ui::Rect;

constexpr glm::vec4 kSky{0.10f, 0.13f, 0.20f, 1.0f};
constexpr glm::vec4 kHeader{0.07f, 0.09f, 0.14f, 0.92f};
constexpr glm::vec4 kTileLight{0.36f, 0.40f, 0.48f, 1.0f};
constexpr glm::vec4 kTileDark{0.30f, 0.34f, 0.42f, 1.0f};
// The position in this table is the build index that the key opens. The key loop runs over the
// table's own length, so a fifth demo would get a tab from AddTabs but no key until an entry is
// added here.
constexpr engine::Key kTabKeys[] = {engine::Key::Digit1, engine::Key::Digit2, engine::Key::Digit3,
                                    engine::Key::Digit4};

/// Opens another demo on its key; writes the readout every frame.
class StageDirector : public engine::Component {
 public:
  // Build index of the scene this director belongs to; Update skips the key with this number, so
  // the running demo is not loaded again by its own key.
  int index = 0;
  std::function<std::string()> readout;
  engine::Handle<engine::Text> label;

  void Update() override {
    for (int i = 0; i < static_cast<int>(std::size(kTabKeys)); ++i)
      if (i != index && input().GetKeyDown(kTabKeys[i])) engine().scenes().LoadScene(i);
    // Both are tested first: calling an empty std::function would throw std::bad_function_call.
    if (label && readout) label->SetText(readout());
  }
};

void AddCamera(engine::Scene& scene, const View& view) {
  engine::GameObject& lens = scene.CreateObject("Main Camera");
  lens.SetTag(engine::Camera::kMainCameraTag);
  lens.transform().SetPosition(view.eye);
  // The direction runs from the eye to the target, so the two points of a View must differ. For
  // kTopView it is (0, -17, 13.5), about 52 degrees below the horizontal.
  lens.transform().SetRotation(engine::math::LookRotation(view.lookAt - view.eye));
  auto& camera = lens.AddComponent<engine::Camera>();
  camera.fieldOfView = 60.0f;
  camera.farClipPlane = 200.0f;
  camera.backgroundColor = kSky;
}

void AddFloor(engine::Scene& scene, float y) {
  engine::GameObject& floor = scene.CreateObject("Floor");
  floor.transform().SetPosition({0.0f, y, 0.0f});
  constexpr int kTiles = 13;  // odd: a tile centred on the origin, where the cubes start
  constexpr float kTile = 2.0f;
  for (int row = 0; row < kTiles; ++row)
    for (int column = 0; column < kTiles; ++column) {
      // Centres the grid on the floor object: column 0 lands at (0 - 6.5 + 0.5) * 2 = -12, column
      // 6 at 0 and column 12 at 12. The tile is 0.04 thick and sits 0.02 low, which puts its top
      // face exactly at the floor's height.
      const glm::vec3 at{(static_cast<float>(column) - kTiles * 0.5f + 0.5f) * kTile, -0.02f,
                         (static_cast<float>(row) - kTiles * 0.5f + 0.5f) * kTile};
      content::Part(scene, floor.transform(), "Tile", engine::Primitive::kBox, at, {kTile, 0.04f, kTile},
                    (row + column) % 2 == 0 ? kTileLight : kTileDark);
    }
}

void AddTabs(engine::Scene& scene, engine::Transform& canvas, int active) {
  const glm::vec2 top{0.5f, 1.0f};
  const auto& demos = ControllerDemos();
  const float width = 240.0f, gap = 16.0f;
  // Centres the row of tabs for any number of demos. With four, the first centre is -(240 + 16) *
  // 3 * 0.5 = -384 and the others follow at -128, 128 and 384; the outer edges at 504 either way
  // stay inside the 1080 wide header.
  const float first = -(width + gap) * (static_cast<float>(demos.size()) - 1.0f) * 0.5f;
  for (size_t i = 0; i < demos.size(); ++i) {
    const bool on = static_cast<int>(i) == active;
    engine::GameObject& tab =
        Rect(scene, std::string("Tab") + std::to_string(i + 1), canvas,
             {top, top, {first + static_cast<float>(i) * (width + gap), -40.0f}, {width, 96}});
    engine::Image& face = content::ui::AddPill(tab, on ? content::ui::kGold : content::ui::kCard, 96.0f);
    face.SetRaycastTarget(true);
    auto& button = tab.AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);
    const std::string label = std::to_string(i + 1) + "  " + demos[i].tab;
    content::ui::AddText(tab, on ? "<b>" + label + "</b>" : label, 40,
                         on ? content::ui::kNight : content::ui::kWhite);
    // The index is captured by value because the loop variable is gone by the time a tab is
    // tapped. The engine is captured by reference and so must outlive the button. Unlike the keys,
    // the active tab also asks for its own scene.
    button.onClick.AddListener(
        [&engine = scene.engine(), i] { engine.scenes().LoadScene(static_cast<int>(i)); });
  }
}

}  // namespace

// Builds what the demo scenes have in common; a demo's own Build calls it with its place in
// ControllerDemos, which picks the highlighted tab, the title and the how-to text. The readout is
// kept and called on later frames, so whatever it captures must still be valid, or testable, after
// Build has returned.
Stage BuildStage(engine::Scene& scene, int index, const View& view, std::function<std::string()> readout) {
  content::PrepareUiSprites();
  content::AddEventSystem(scene);
  AddCamera(scene, view);
  AddFloor(scene, view.floorY);

  engine::GameObject& canvasObject = engine::CreateCanvas(scene, "Canvas");
  engine::Transform& canvas = canvasObject.transform();
  content::ui::AddImage(Rect(scene, "Header", canvas, {{0.5f, 1.0f}, {0.5f, 1.0f}, {0, 0}, {1080, 450}}), "",
                        kHeader);
  AddTabs(scene, canvas, index);
  // An index outside the list throws std::out_of_range here, when the camera, floor and tabs are
  // already in the scene.
  const ControllerDemo& demo = ControllerDemos().at(static_cast<size_t>(index));
  const glm::vec2 top{0.5f, 1.0f};
  content::ui::AddShadowedText(scene, Rect(scene, "Title", canvas, {top, top, {0, -150}, {1040, 80}}),
                               std::string("<b>") + demo.title + "</b>", 56, content::ui::kWhite);
  content::ui::AddText(Rect(scene, "HowTo", canvas, {top, top, {0, -236}, {1000, 100}}), demo.howTo, 38,
                       content::ui::kMuted);
  engine::GameObject& strip = Rect(scene, "Readout", canvas, {top, top, {0, -346}, {980, 80}});
  content::ui::AddPill(strip, content::ui::kCard, 80.0f);
  // Starts empty; the director below writes the text on its updates.
  engine::Text& line = content::ui::AddText(strip, "", 38, content::ui::kGold);

  auto& director = canvasObject.AddComponent<StageDirector>();
  director.index = index;
  director.readout = std::move(readout);
  director.label = &line;
  // Both pointers refer to objects that the scene owns, so they are good only as long as those
  // objects exist.
  return {&canvas, &line};
}

engine::GameObject& AddCube(engine::Scene& scene, const char* name, glm::vec4 colour,
                            engine::Transform* parent) {
  engine::GameObject& cube = scene.CreateObject(name, parent);
  // Half the cube's height, so that it rests on a floor at height 0 instead of being sunk into it.
  cube.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
  auto& body = cube.AddComponent<engine::MeshRenderer>(engine::Primitive::kBox);
  content::Paint(body, name, colour);
  body.castsShadow = true;
  // The nose is 0.2 deep around z = 0.55, so it stands 0.15 out of the front face at z = 0.5 and
  // marks +z as forward.
  content::Part(scene, cube.transform(), "Nose", engine::Primitive::kBox, {0.0f, 0.1f, 0.55f},
                {0.3f, 0.3f, 0.2f}, content::ui::kWhite);
  return cube;
}

// Stateless: it acts only on the frames it is given, so a script can call it several times per
// frame for drags that do not overlap. The caller must pass every frame in turn, because the press
// and the release each happen on one exact frame. With start 10, steps 60 and release 200, the
// pointer goes down on frame 10, moves on frames 11 to 70 and rests until it is let go on 200.
void Drag(int frame, glm::vec2 screen, engine::ScriptedInput& input, int start, int steps, int release,
          glm::vec2 from, glm::vec2 to) {
  if (frame == start) input.Press(from * screen);
  // With steps at 0 this range is empty, so the division below never sees a zero; the pointer then
  // stays at `from`.
  if (frame > start && frame <= start + steps) {
    const float t = static_cast<float>(frame - start) / static_cast<float>(steps);
    input.MoveTo((from + (to - from) * t) * screen);
  }
  // Comes after the move, so a release on the last moving frame happens at `to`.
  if (frame == release) input.Release();
}

double Round(float value) {
  // Widened to double before scaling, so that the JSON shows short numbers: 0.1f comes out as 0.1
  // and not as 0.10000000149.
  return std::round(static_cast<double>(value) * 1000.0) / 1000.0;
}

nlohmann::ordered_json Json(glm::vec3 v) {
  // A braced list of plain numbers becomes a JSON array; it would become an object only if its
  // elements were pairs that start with a string.
  return {Round(v.x), Round(v.y), Round(v.z)};
}

nlohmann::ordered_json Json(glm::vec2 v) {
  return {Round(v.x), Round(v.y)};
}

// Built on the first call and kept for the rest of the run, so references to its entries stay
// valid. The order is a contract: tabs, keys and scene registration use the position, and the
// demos pass the same number to BuildStage as a literal, so a reordering has to change those too.
const std::vector<ControllerDemo>& ControllerDemos() {
  static const std::vector<ControllerDemo> demos{FollowFingerDemo(), FollowFingerRotateDemo(), JoystickDemo(),
                                                 SwipeDemo()};
  return demos;
}

void RegisterDemoScenes(engine::Engine& engine) {
  const auto& demos = ControllerDemos();
  for (size_t i = 0; i < demos.size(); ++i)
    engine.scenes().Register(static_cast<int>(i), {demos[i].title, nullptr, demos[i].build});
}

}  // namespace app::demo
