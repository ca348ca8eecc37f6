// Demo: SwipeDetector with its SwipeLogger. Each swipe hops a cube one tile that way.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "app/demo/controller_demo.h"
#include "content/Primitives.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/scripted_input.h"
#include "engine/time/time.h"
#include "game/controllers/SwipeDetector.h"
#include "game/controllers/SwipeLogger.h"

namespace app::demo {

namespace {

using game::SwipeData;
using game::SwipeDetector;
using game::SwipeDirection;

constexpr glm::vec4 kCube{0.95f, 0.55f, 0.85f, 1.0f};
// Must equal the tile size in AddFloor, which is a separate constant; otherwise the hops no longer
// land on tile centres.
constexpr float kTile = 2.0f;
// Two tiles either way from the origin, which gives the cube a field of 5 by 5 tiles.
constexpr float kReach = 4.0f;
constexpr glm::vec4 kSpot{0.62f, 0.68f, 0.78f, 1.0f};

const char* Arrow(SwipeDirection direction) {
  switch (direction) {
    case SwipeDirection::Up:
      return "\u2191";
    case SwipeDirection::Down:
      return "\u2193";
    case SwipeDirection::Left:
      return "\u2190";
    case SwipeDirection::Right:
      break;
  }
  // Right is returned after the switch so that every path through the function returns a value.
  return "\u2192";
}

/// Listens to the detector: keeps every swipe and hops its cube one tile in the swipe's direction.
class Hopper : public engine::Component {
 public:
  // Grows for as long as the scene lives: the readout shows the tail of it and the report lists it
  // in full.
  std::vector<SwipeData> swipes;

  void Awake() override {
    // OnSwipe is shared by the class and not tied to this scene, and the callback captures `this`,
    // so the listener has to be removed before this object goes away.
    listener = SwipeDetector::OnSwipe.AddListener([this](SwipeData swipe) { Hop(swipe); });
    // Without this the cube would glide to the origin and sink to height 0. AddCube has already
    // placed the cube when the Hopper is added, so the target starts at its resting height.
    target = transform().position();
  }
  void Update() override {
    const glm::vec3 p = transform().position();
    // Covers a share of the remaining way per frame: at 60 frames a second 12 / 60 = 0.2, a quick
    // start that slows down near the target. The cap at 1 keeps a frame longer than 1/12 second
    // from overshooting.
    transform().SetPosition(p + (target - p) * std::min(1.0f, 12.0f * time().deltaTime()));
  }
  void OnDestroy() override { StopListening(); }
  // Repeats OnDestroy for an object that is destroyed without that call. Running both is harmless,
  // as StopListening clears the id after the first removal.
  ~Hopper() override { StopListening(); }

 private:
  void Hop(const SwipeData& swipe) {
    swipes.push_back(swipe);
    const glm::vec3 step = swipe.Direction == SwipeDirection::Up     ? glm::vec3(0, 0, kTile)
                           : swipe.Direction == SwipeDirection::Down ? glm::vec3(0, 0, -kTile)
                           : swipe.Direction == SwipeDirection::Left ? glm::vec3(-kTile, 0, 0)
                                                                     : glm::vec3(kTile, 0, 0);
    // Steps from the target and not from the cube's current place, so a second swipe during a hop
    // still ends on a tile centre. At the border the step is cut off: from x = 4 a swipe to the
    // right gives 6, clamped back to 4, yet the swipe stays in the list. The height passes through
    // because both limits carry it.
    target =
        glm::clamp(target + step, glm::vec3(-kReach, target.y, -kReach), glm::vec3(kReach, target.y, kReach));
  }
  void StopListening() {
    if (listener) SwipeDetector::OnSwipe.RemoveListener(*listener);
    listener.reset();
  }

  std::optional<game::Notification<SwipeData>::ListenerId> listener;
  glm::vec3 target{0.0f};
};

float Length(const SwipeData& swipe) {
  return glm::length(swipe.StartPosition - swipe.EndPosition);
}

// ---- Init: the detector (one swipe per press, decided at the release), the logger, the cube ----

void Build(engine::Scene& scene) {
  engine::GameObject& swipes = scene.CreateObject("Swipes");
  swipes.AddComponent<SwipeDetector>(true, 20.0f);
  swipes.AddComponent<game::SwipeLogger>();
  auto& hopper = AddCube(scene, "Player", kCube, nullptr).AddComponent<Hopper>();
  // A spot on every tile the cube can reach.
  engine::Transform& spots = scene.CreateObject("Spots").transform();
  // The values -4, -2, 0, 2 and 4 are exact in a float, so the comparison with <= reaches the last
  // row. A tile size that is not exact could miss it.
  for (float x = -kReach; x <= kReach; x += kTile)
    for (float z = -kReach; z <= kReach; z += kTile)
      content::Part(scene, spots, "Spot", engine::Primitive::kCylinder, {x, 0.01f, z}, {0.5f, 0.01f, 0.5f},
                    kSpot);

  engine::Handle<Hopper> handle(&hopper);
  BuildStage(scene, 3, kTopView, [handle] {
    if (!handle || handle->swipes.empty()) return std::string("no swipe yet");
    // The last four, newest on the right.
    std::string line;
    // The size is compared before subtracting because size_t would wrap around below zero. With 6
    // swipes the line starts at entry 2 and shows entries 2 to 5.
    const size_t first = handle->swipes.size() > 4 ? handle->swipes.size() - 4 : 0;
    for (size_t i = first; i < handle->swipes.size(); ++i)
      line += fmt::format("{}{} {:.0f} px", line.empty() ? "" : "    ", Arrow(handle->swipes[i].Direction),
                          Length(handle->swipes[i]));
    return line;
  });
}

// ---- Update: right, up, left, down, then a nudge too short to count ----

void Script(int frame, glm::vec2 screen, engine::ScriptedInput& input) {
  const glm::vec2 centre{0.5f, 0.45f};
  // The first four moves cancel out, so the cube's hops bring it back to where it began. On a
  // screen 1080 pixels wide the first is about 302 pixels long and the nudge about 11.
  const glm::vec2 moves[] = {{0.28f, 0.0f}, {0.0f, 0.2f}, {-0.28f, 0.0f}, {0.0f, -0.2f}, {0.01f, 0.0f}};
  // Swipe i presses on frame 10 + 40i, moves for 8 frames and lets go on 20 + 40i. For i = 1 that
  // is 50, 58 and 60, and the next press comes on 90, so the drags never overlap.
  for (int i = 0; i < static_cast<int>(std::size(moves)); ++i)
    Drag(frame, screen, input, 10 + 40 * i, 8, 20 + 40 * i, centre, centre + moves[i]);
}

// ---- Report ----

nlohmann::ordered_json Report(engine::Scene& scene) {
  const Hopper& hopper = *scene.FindObjectOfType<Hopper>();
  // Made an array explicitly, so that a run without swipes reports [] and not null.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const SwipeData& swipe : hopper.swipes)
    list.push_back({{"direction", SwipeDirectionName(swipe.Direction)},
                    {"length", Round(Length(swipe))},
                    // SwipeData's StartPosition is where the pointer is, EndPosition where the
                    // measurement began: the motion runs from the second to the first.
                    {"start", Json(swipe.EndPosition)},
                    {"end", Json(swipe.StartPosition)}});
  return {{"controller", "SwipeDetector"},
          {"detect_only_after_release", true},
          {"swipes", list},
          {"object", Json(hopper.transform().position())}};
}

std::string Line(const nlohmann::ordered_json& r) {
  std::string swipes;
  for (const auto& swipe : r["swipes"])
    swipes += fmt::format("{}{} {} px", swipes.empty() ? "" : ", ", swipe["direction"].get<std::string>(),
                          swipe["length"].dump());
  // The count comes from the JSON list, so a report without swipes reads "0 swipes" followed by an
  // empty list.
  return fmt::format("SwipeDetector (after release): {} swipes: {}", r["swipes"].size(), swipes);
}

}  // namespace

ControllerDemo SwipeDemo() {
  // Picture frame 118 comes 18 frames after the release of the left swipe and before the press on
  // 130, so the cube has had time to hop. The last release is on 180, which leaves 50 frames for
  // the cube to settle before the report reads its position.
  return {.tab = "Swipe",
          .title = "SwipeDetector",
          .howTo = "Swipe up, down, left or right: the cube\nhops a tile that way, and the log names it.",
          .build = Build,
          .script = Script,
          .frames = 230,
          .pictureFrame = 118,
          .report = Report,
          .line = Line};
}

}  // namespace app::demo
