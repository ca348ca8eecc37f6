// Car controller: the physics-tick drive, hits and skid marks, the start position and the
// finish and "Target" triggers.
#include "game/vehicle/CarController.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_reference.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/core/GameManager.h"
#include "game/core/Settings.h"
#include "game/levels/LevelManager.h"
#include "game/util/A.h"

namespace game {

namespace math = engine::math;

namespace {
// Relaxation per physics tick.
constexpr float kSideFollow = 0.2f;
constexpr float kSteerRelax = 0.2f;
// With startSpeed 10 and CarSpeed 4, the next tick wins back 0.06.
constexpr float kSpeedRecovery = 0.01f;
constexpr float kBodyTurn = 0.3f;
constexpr float kWheelTurn = 0.1f;
// A drag across the whole screen width moves the target this many units.
constexpr float kDragRange = 20.0f;
constexpr float kSkidSeconds = 0.4f;
constexpr float kAvoidTextSeconds = 1.0f;
}  // namespace

void CarController::Start() {
  SetTireMarks(false);
  GM = &GameManager::Instance();
  t = gameObject();
  LM = &LevelManager::Instance();
  // Hits lower GM->CarSpeed later, so the speed to return to is read once here, after GM is set.
  startSpeed = GM->CarSpeed;
  // Checked where it is shown; a car made by Instance() in a scene without one still starts.
  if (GM->avoidText.alive()) GM->avoidText->SetActive(false);
}

glm::vec2 CarController::PointerViewport() const {
  const glm::vec2 pointer = input().mousePosition();
  if (engine::Camera* camera = engine::Camera::main(engine())) {
    const glm::vec3 viewport = camera->ScreenToViewportPoint({pointer, 0.0f});
    return {viewport.x, viewport.y};
  }
  engine::RequirePresent(false, *this, "main camera");
  const engine::Screen& screen = engine().screen();
  return {pointer.x / static_cast<float>(screen.width), pointer.y / static_cast<float>(screen.height)};
}

void CarController::Steer(float& x, bool& relax) {
  glm::vec2 pointer = PointerViewport();
  // Hold-to-steer: a finger held still on one half of the screen moves a finger of its own that way,
  // from where it went down, as the arrow keys move theirs.
  if (settings::IsOn(engine().prefs(), settings::kHoldToSteer) && !input().pointerVirtual()) {
    if (!holding)
      heldFinger_ = pointer.x;
    else
      heldFinger_ += (pointer.x < 0.5f ? -1.0f : 1.0f) * kHeldFingerSpeed * time().deltaTime();
    pointer.x = heldFinger_;
  }
  if (!holding) {
    holding = true;
    startMouse = pointer;
    startX = x;
  }
  currentMouse = pointer;
  const float target = startX + (currentMouse.x - startMouse.x) * kDragRange;
  turnAngle = target - x;
  x += (target - x) * kSideFollow;
  edge = x <= restraint[0] || x >= restraint[1];
  if (edge) {
    x = x <= restraint[0] ? restraint[0] : restraint[1];
    // Re-anchor at the edge, so that dragging back moves the car at once.
    startMouse = currentMouse;
    startX = x;
  }
  relax = edge;
}

void CarController::FixedUpdate() {
  if (!(GameManager::IsPlaying() || GameManager::IsFinishing()) || isSlow) return;
  engine::Transform& car = transform();

  bool relax = true;
  if (input().GetMouseButton(0)) {
    float x = car.position().x;
    Steer(x, relax);
    car.SetPosition(A::ChangeX(x, car.position()));
  } else {
    holding = false;
  }
  if (relax) turnAngle += (0.0f - turnAngle) * kSteerRelax;

  GM->CarSpeed += (startSpeed - GM->CarSpeed) * kSpeedRecovery;
  car.SetPosition(car.position() + glm::vec3(0.0f, 0.0f, 1.0f) * time().deltaTime() * GM->CarSpeed);

  if (!edge) {
    rotZ = math::Clamp(turnAngle * 90.0f, -5.0f, 5.0f);
    rotX = -std::abs(math::Clamp(turnAngle * 30.0f, -2.0f, 2.0f));
  }
  const float yaw = math::Clamp(turnAngle * 40.0f, -10.0f, 10.0f);
  car.SetRotation(math::Lerp(car.rotation(), math::Euler({rotX, yaw, rotZ}), kBodyTurn));

  engine::RequireReference(RWheel, *this, "RWheel");
  engine::RequireReference(LWheel, *this, "LWheel");
  TurnWheel(*RWheel);
  TurnWheel(*LWheel);
}

// The steering angle reaches its 45-degree limit at a turnAngle of 0.5.
void CarController::TurnWheel(engine::GameObject& pivot) const {
  engine::Transform& wheel = pivot.transform();
  const glm::quat q = wheel.localRotation();
  // The raw quaternion components stand in for the pitch and roll, as numbers of degrees.
  const glm::quat target = math::Euler({q.x, math::Clamp(turnAngle * 90.0f, -45.0f, 45.0f), q.z});
  wheel.SetLocalRotation(math::Lerp(q, target, kWheelTurn));
}

void CarController::SetVehicle(const Vehicle& vehicle) {
  hitShare = vehicle.hitShare;
  plough = vehicle.plough;
  fuelShare = vehicle.fuelShare;
  speedBonus = vehicle.speedBonus;
}

void CarController::Launch() {
  startSpeed += speedBonus;
  GM->CarSpeed += speedBonus;
}

void CarController::DecreaseSpeed(float n) {
  SetTireMarks(true);
  if (GM->CarSpeed >= 0.0f) GM->CarSpeed -= n * hitShare;
}

void CarController::SetTireMarks(bool active) {
  for (const auto& trail : skidMarks) {
    engine::RequireReference(trail, *this, "skidMarks");
    trail->emitting = active;
  }
  if (active) StartSequence(TireMarksOff());
}

engine::Sequence CarController::TireMarksOff() {
  co_await engine::WaitSeconds{kSkidSeconds};
  SetTireMarks(false);
}

void CarController::StartPos() {
  engine::Transform& car = transform();
  car.SetPosition({0.0f, 0.175f, 0.0f});
  const glm::vec3 angles = car.eulerAngles();
  car.SetEulerAngles({angles.x, 0.0f, angles.z});
  car.SetLocalScale(glm::vec3(0.27f));
}

void CarController::OnTriggerEnter(engine::Collider& other) {
  const engine::GameObject& object = other.gameObject();
  // Entering only changes the state; FixedUpdate still drives while finishing, which carries the
  // car on to OnTriggerExit.
  if (object.CompareTag("Finish")) GM->SetState(GameState::Finishing, 0.0f);
  if (object.CompareTag("Target")) StartSequence(AvoidText());
}

void CarController::OnTriggerExit(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (!object.CompareTag("Finish")) return;
  object.SetActive(false);  // it cannot report a contact again
  GM->LevelComplete();
}

engine::Sequence CarController::AvoidText() {
  engine::Handle<engine::GameObject> text = GM->avoidText;
  engine::RequireReference(text, *this, "GameManager.avoidText");
  text->SetActive(true);
  co_await engine::WaitSeconds{kAvoidTextSeconds};
  if (text.alive()) text->SetActive(false);
}

void CarController::ResetForTests() {
  t = nullptr;
  Singleton<CarController>::ResetForTests();
}

}  // namespace game
