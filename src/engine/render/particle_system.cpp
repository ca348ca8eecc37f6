// Particle emission, simulation and the stop action.
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/math/random.h"
#include "engine/render/render_world.h"

namespace engine {

namespace {
constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};
}

ParticleSystem::~ParticleSystem() {
  if (renderSlot_.world) renderSlot_.world->Remove(*this);
}

// Does nothing while emitting, so a running cycle isn't restarted; a system that only shows
// leftover particles does start again. Nothing is spawned here: the burst is marked as due and the
// next Step emits it.
void ParticleSystem::Play() {
  if (emitting_) return;
  uint32_t seed =
      randomSeed != 0 ? randomSeed : static_cast<uint32_t>(Random::Range(1, std::numeric_limits<int>::max()));
  // Reseeding at each start makes a nonzero randomSeed repeat the same random sequence every time.
  random_.seed(seed);
  playing_ = true;
  emitting_ = true;
  burstDue_ = true;
  cycleTime_ = 0.0f;
  rateCarry_ = 0.0f;
}

// Leaves playing_ set even when clearing, because the next Step must still find the system empty
// and run Finish.
void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  burstDue_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
  // Step skips a system that isn't playing, so without this the new particles would stay frozen.
  // It also means the stop action runs after they die, even if Play was never called.
  if (!particles_.empty()) playing_ = true;
}

// The order matters: old particles age, die and move before new ones are spawned, so a new
// particle spends its first frame at its start position with age 0.
void ParticleSystem::Step(float dt) {
  if (!playing_) return;

  // Age and move what is there; the dead leave.
  for (Particle& p : particles_) p.age += dt;
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  const glm::vec3 pull = kGravity * gravityModifier * dt;
  for (Particle& p : particles_) {
    // Velocity changes before position, so gravity already shows in the first step: with modifier
    // 1 and dt 0.1 a resting particle gets -0.981 and falls 0.0981.
    p.velocity += pull;
    p.position += p.velocity * dt;
  }

  if (emitting_) {
    if (burstDue_) {
      for (int i = 0; i < burstCount; ++i) Spawn();
      burstDue_ = false;
    }
    // The fraction is carried between steps: at 10 per second and dt 0.25, 2.5 gives two particles
    // and leaves 0.5, and the next step reaches 3.0 and gives three. A negative rate counts as 0
    // so that it can't build up a debt.
    rateCarry_ += std::max(rateOverTime, 0.0f) * dt;
    while (rateCarry_ >= 1.0f) {
      Spawn();
      rateCarry_ -= 1.0f;
    }
    cycleTime_ += dt;
    // Tested after the burst, so even a duration of 0 emits its burst once before a non-looping
    // system ends.
    if (cycleTime_ >= duration) {
      if (looping) {
        // Keeps the overshoot, so cycles don't drift: 1.05 with a duration of 1 continues at 0.05.
        // The zero check avoids fmod by 0, which is NaN.
        cycleTime_ = duration > 0.0f ? std::fmod(cycleTime_, duration) : 0.0f;
        burstDue_ = true;
      } else {
        emitting_ = false;
      }
    }
  }

  // Must stay last, since the stop action may deactivate or destroy the object this component
  // belongs to.
  if (!emitting_ && particles_.empty()) Finish();
}

void ParticleSystem::Finish() {
  // Cleared before the action, so it runs once for each time the system plays out.
  playing_ = false;
  switch (stopAction) {
    case StopAction::kNone:
      break;
    case StopAction::kDisable:
      gameObject().SetActive(false);
      break;
    case StopAction::kDestroy:
      scene().Destroy(gameObject());
      break;
  }
}

float ParticleSystem::Unit() {
  // minstd_rand gives 1 .. 2^31 - 2; its top 24 bits map onto [0, 1] with both ends reachable.
  uint32_t raw = static_cast<uint32_t>(random_() - 1) >> 7;
  // The divisor is 2^24 - 1, the largest raw value; a float holds every integer up to there
  // exactly, so the result never exceeds 1.
  return static_cast<float>(raw) / 16777215.0f;
}

void ParticleSystem::Spawn() {
  // At the limit the particle is skipped, not queued: Emit(50) with 990 of 1000 alive adds 10.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  const Transform& t = transform();
  glm::vec3 direction;
  glm::vec3 offset;
  if (shape == Shape::kSphere) {
    // A uniform z with a uniform angle spreads directions evenly over the sphere; two uniform
    // angles would crowd the poles.
    float z = Unit() * 2.0f - 1.0f;
    float phi = Unit() * 2.0f * math::Pi;
    float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    direction = {ring * std::cos(phi), ring * std::sin(phi), z};
    // The cube root fills the volume evenly: the inner half of the radius holds 1/8 of it, and a
    // draw of 0.125 gives 0.5.
    offset = direction * (shapeRadius * std::cbrt(Unit()));
  } else {
    // Uniform in the cosine, for an even spread over the cone's cap instead of crowding at the
    // axis.
    float cosTheta = 1.0f - Unit() * (1.0f - std::cos(coneAngle * math::Deg2Rad));
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = Unit() * 2.0f * math::Pi;
    direction = t.rotation() * glm::vec3(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    // The square root does for the disc's area what the cube root does for the sphere's volume.
    float r = shapeRadius * std::sqrt(Unit());
    float psi = Unit() * 2.0f * math::Pi;
    offset = t.rotation() * glm::vec3(r * std::cos(psi), r * std::sin(psi), 0.0f);
  }
  particles_.push_back({t.position() + offset, direction * startSpeed, startColor, startSize, 0.0f,
                        std::max(startLifetime, 0.0f)});
}

void ParticleSystem::OnEnable() {
  engine().render().Add(*this);
  if (particles_.capacity() == 0) particles_.reserve(static_cast<size_t>(std::clamp(burstCount, 16, 1024)));
  if (playOnAwake) Play();
}

// Drops everything without calling Finish, so disabling a system from outside doesn't trigger its
// stop action.
void ParticleSystem::OnDisable() {
  particles_.clear();
  playing_ = false;
  emitting_ = false;
  burstDue_ = false;
  engine().render().Remove(*this);
}

}  // namespace engine
