// The bot's reading of the road and its drags.
#include "app/run/bot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/GameManager.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GasCan.h"
#include "game/vehicle/Obstacle.h"

namespace app {

namespace {

constexpr const char* kPlayButton = "PlayButton";
// How far ahead the bot looks, and how wide it thinks the car is.
constexpr float kLookAheadCans = 45.0f;
constexpr float kLookAheadObstacles = 22.0f;
constexpr float kCarHalfWidth = 0.9f;
constexpr float kEdgeMargin = 0.4f;
// The pointer goes down a little below the middle of the screen, away from the HUD.
constexpr float kDragHeight = 0.35f;
// Longer than two physics steps.
constexpr double kFingerRests = 0.05;

}  // namespace

bool ParseBotKind(const std::string& text, BotKind& kind) {
  if (text == "steer")
    kind = BotKind::Steer;
  else if (text == "person")
    kind = BotKind::Person;
  else if (text == "idle")
    kind = BotKind::Idle;
  else
    return false;
  return true;
}

void Bot::Sample(uint64_t, engine::InputState& state) {
  switch (phase_) {
    case Phase::WaitingForHome:
      PressPlayWhenShown(state);
      break;
    case Phase::ReleasingPlay:
      state.pointerHeld = false;
      state.pointerReleased = true;
      state.pointerPosition = playPoint_;
      phase_ = Phase::Driving;
      break;
    case Phase::Driving:
      if (kind_ != BotKind::Idle && game::GameManager::IsPlaying()) {
        Drive(state);
        fingerAt_ = state.pointerPosition;
      } else if (dragging_ && game::GameManager::gameState == game::GameState::Pause) {
        // A player's thumb stays where it is while the game is paused.
        state.pointerHeld = true;
        state.pointerPosition = fingerAt_;
      } else {
        dragging_ = false;
      }
      break;
  }
}

void Bot::PressPlayWhenShown(engine::InputState& state) {
  if (!game::GameManager::IsStart()) return;
  engine::GameObject* button = engine_.scene().Find(kPlayButton);
  if (!button) return;
  auto* rect = button->GetComponent<engine::RectTransform>();
  auto* control = button->GetComponent<engine::Button>();
  if (!rect || !control || !control->interactable()) return;
  playPoint_ = rect->screenRect().center();
  state.pointerHeld = true;
  state.pointerPressed = true;
  state.pointerPosition = playPoint_;
  phase_ = Phase::ReleasingPlay;
}

bool Bot::GoesFor(const engine::Handle<engine::GameObject>& can) {
  if (kind_ != BotKind::Person) return true;
  const engine::ObjectId id = can.id();
  if (std::find(decided_.begin(), decided_.end(), id) == decided_.end()) {
    decided_.push_back(id);
    if (engine::Random::Range(0.0f, 1.0f) < kMissedCans) missed_.push_back(id);
  }
  return std::find(missed_.begin(), missed_.end(), id) == missed_.end();
}

void Bot::CollectRoadItems() {
  gasCans_.clear();
  decided_.clear();
  missed_.clear();
  obstacles_.clear();
  for (auto* can : engine_.scene().FindObjectsOfType<game::GasCan>()) gasCans_.push_back(&can->gameObject());
  for (auto* obstacle : engine_.scene().FindObjectsOfType<game::Obstacle>())
    obstacles_.push_back(&obstacle->gameObject());
  collected_ = true;
  collectedLoad_ = engine_.scenes().loadCount();
}

float Bot::ChooseLane(float carX, float carZ) {
  auto& car = game::CarController::Instance();
  const float left = car.restraint[0] + kEdgeMargin;
  const float right = car.restraint[1] - kEdgeMargin;

  // Head for the nearest gas can ahead; otherwise hold the lane.
  float lane = carX;
  float nearest = kLookAheadCans;
  for (auto& can : gasCans_) {
    if (!can.alive() || !can->activeInHierarchy()) continue;
    const glm::vec3 p = can->transform().position();
    const float ahead = p.z - carZ;
    if (ahead > 0.5f && ahead < nearest && GoesFor(can)) {
      nearest = ahead;
      lane = p.x;
    }
  }
  lane = std::clamp(lane, left, right);

  // Step around obstacles close ahead that the lane would hit.
  for (auto& obstacle : obstacles_) {
    if (!obstacle.alive() || !obstacle->activeInHierarchy()) continue;
    const glm::vec3 p = obstacle->transform().position();
    const float ahead = p.z - carZ;
    if (ahead < -1.0f || ahead > kLookAheadObstacles) continue;
    float halfWidth = 0.75f;
    if (auto* box = obstacle->GetComponent<engine::Collider>()) halfWidth = box->bounds().extents.x;
    const float clearance = halfWidth + kCarHalfWidth;
    if (std::abs(lane - p.x) >= clearance) continue;
    const float goLeft = p.x - clearance - 0.2f;
    const float goRight = p.x + clearance + 0.2f;
    const bool leftFits = goLeft >= left;
    const bool rightFits = goRight <= right;
    if (leftFits && (!rightFits || std::abs(goLeft - carX) <= std::abs(goRight - carX)))
      lane = goLeft;
    else if (rightFits)
      lane = goRight;
  }
  return std::clamp(lane, left, right);
}

void Bot::Drive(engine::InputState& state) {
  // A reload brings a new road.
  if (!collected_ || collectedLoad_ != engine_.scenes().loadCount()) CollectRoadItems();
  auto& car = game::CarController::Instance();
  const glm::vec3 carPos = car.transform().position();
  const float width = static_cast<float>(engine_.screen().width);
  const float height = static_cast<float>(engine_.screen().height);
  const bool atEdge = carPos.x <= car.restraint[0] + 0.01f || carPos.x >= car.restraint[1] - 0.01f;
  if (dragging_ && atEdge && carPos.x != dragStartCarX_) {
    // The car re-anchors a drag at an edge it was driven to; lift the finger so that the next
    // drag starts afresh. A drag that began at the edge measures from there and stays.
    dragging_ = false;
    state.pointerHeld = false;
    state.pointerReleased = true;
    return;
  }
  if (!dragging_) {
    // A fresh drag from the middle of the screen: the car measures from where it stands when it
    // first sees the finger.
    dragging_ = true;
    dragStartPointerX_ = 0.5f;
    dragStartCarX_ = carPos.x;
    dragStartedAt_ = engine_.time().time();
    state.pointerPressed = true;
    state.pointerHeld = true;
    state.pointerPosition = {dragStartPointerX_ * width, kDragHeight * height};
    return;
  }
  if (engine_.time().time() - dragStartedAt_ < kFingerRests) {
    // The finger rests a moment before it moves: a frame without a physics step would let the
    // car take a moved finger as the drag's start.
    state.pointerHeld = true;
    state.pointerPosition = {dragStartPointerX_ * width, kDragHeight * height};
    return;
  }
  // The car steers to its drag-start x plus 20 units per screen width of finger travel.
  const float lane = ChooseLane(carPos.x, carPos.z);
  const float pointerX = std::clamp(dragStartPointerX_ + (lane - dragStartCarX_) / 20.0f, 0.02f, 0.98f);
  state.pointerHeld = true;
  state.pointerPosition = {pointerX * width, kDragHeight * height};
}

}  // namespace app
