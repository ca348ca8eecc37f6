// Active ragdoll: when the body simulates, and the fall from standing to lying.
#include "engine/physics/active_ragdoll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/time.h"

namespace engine {

namespace {
// Steps a fallen body must lie still before it sleeps, and what counts as still.
constexpr int kStepsToSleep = 10;
constexpr float kStillSpeed = 0.02f;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
}  // namespace

void ActiveRagdoll::Awake() {
  body_ = GetComponent<Rigidbody>();
  if (body_) body_->SetEnabled(false);
}

void ActiveRagdoll::SetMode(RagdollMode mode) {
  mode_ = mode;
  Refresh();
}

void ActiveRagdoll::SetState(RagdollState state) {
  if (state == state_) return;
  if (state == RagdollState::kDead && state_ == RagdollState::kAlive) {
    standing_ = transform().rotation();
    fallTime_ = 0.0f;
    fallDirection_ = glm::vec3(0.0f);
  }
  if (state == RagdollState::kAlive) {
    fallTime_ = 0.0f;
    asleep_ = false;
  }
  state_ = state;
  Refresh();
}

void ActiveRagdoll::AddImpulse(glm::vec3 impulse) {
  if (simulating_)
    body_->AddForce(impulse, ForceMode::kImpulse);
  else
    pendingImpulse_ += impulse;
}

float ActiveRagdoll::fallProgress() const {
  return fallSeconds > 0.0f ? std::clamp(fallTime_ / fallSeconds, 0.0f, 1.0f) : 1.0f;
}

void ActiveRagdoll::Refresh() {
  const bool wanted =
      state_ == RagdollState::kDead && mode_ == RagdollMode::kActive && !asleep_ && isActiveAndEnabled();
  if (wanted && !simulating_) BeginSimulation();
  if (!wanted && simulating_) EndSimulation();
}

void ActiveRagdoll::BeginSimulation() {
  if (!body_) return;
  simulating_ = true;
  stillSteps_ = 0;
  body_->SetKinematic(false);
  body_->SetEnabled(true);
  body_->AddForce(pendingImpulse_, ForceMode::kImpulse);
  pendingImpulse_ = glm::vec3(0.0f);
}

void ActiveRagdoll::EndSimulation() {
  simulating_ = false;
  if (!body_) return;
  body_->velocity = glm::vec3(0.0f);
  body_->angularVelocity = glm::vec3(0.0f);
  body_->SetEnabled(false);
}

void ActiveRagdoll::OnDisable() {
  // A hidden body stops; it simulates again when the object comes back.
  if (simulating_) EndSimulation();
}

void ActiveRagdoll::FixedUpdate() {
  if (!simulating_) {
    // Re-activated while dead: take up the fall where it stopped.
    if (state_ == RagdollState::kDead && mode_ == RagdollMode::kActive && !asleep_) Refresh();
    if (!simulating_) return;
  }
  if (fallDirection_ == glm::vec3(0.0f)) {
    // Falls the way it was pushed; unpushed, backwards.
    const glm::vec3 v = body_->velocity;
    glm::vec3 flat(v.x, 0.0f, v.z);
    if (glm::length(flat) < 1e-4f) {
      const glm::vec3 forward = transform().forward();
      flat = glm::vec3(-forward.x, 0.0f, -forward.z);
    }
    fallDirection_ = glm::length(flat) < 1e-4f ? glm::vec3(0.0f, 0.0f, -1.0f) : glm::normalize(flat);
  }

  const bool falling = fallProgress() < 1.0f;
  fallTime_ += time().deltaTime();
  const float progress = fallProgress();
  if (falling) {
    // Gravity tips it ever faster: the angle grows with the square of the time.
    const glm::vec3 axis = glm::normalize(glm::cross(kUp, fallDirection_));
    const glm::quat lying = glm::angleAxis(glm::half_pi<float>(), axis) * standing_;
    transform().SetRotation(math::Lerp(standing_, lying, progress * progress * mappingWeight));
  }

  const glm::vec3 v = body_->velocity;
  const bool still = progress >= 1.0f && body_->isGrounded() && glm::length(v) < kStillSpeed;
  stillSteps_ = still ? stillSteps_ + 1 : 0;
  if (stillSteps_ >= kStepsToSleep) {
    asleep_ = true;
    EndSimulation();
  }
}

}  // namespace engine
