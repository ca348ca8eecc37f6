// Bursts and streams of small coloured particles (blood, gas, confetti, sparkle, muzzle flash),
// simulated headless each frame in world space.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/render_list.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  enum class Shape : uint8_t {
    kSphere,  // every direction, from inside a sphere of shapeRadius
    kCone,    // within coneAngle of the object's forward, from a disc of shapeRadius
  };
  enum class StopAction : uint8_t {
    kNone,
    kDisable,  // deactivates the object
    kDestroy,  // destroys the object
  };
  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    glm::vec4 color;
    float size;
    float age;
    float lifetime;
  };

  ParticleSystem() = default;
  ~ParticleSystem() override;

  // Emission. One cycle lasts `duration`; `burstCount` particles leave at its start and
  // `rateOverTime` per second during it. A looping system starts a new cycle at each end.
  float duration = 1.0f;
  bool looping = false;
  int burstCount = 20;
  float rateOverTime = 0.0f;
  int maxParticles = 1000;

  // Each particle's start.
  float startLifetime = 1.0f;
  float startSpeed = 5.0f;
  float startSize = 0.2f;
  glm::vec4 startColor{1.0f, 1.0f, 1.0f, 1.0f};
  /// Multiplies the world's gravity (0, -9.81, 0).
  float gravityModifier = 0.0f;
  Shape shape = Shape::kSphere;
  float shapeRadius = 0.0f;
  float coneAngle = 25.0f;  // degrees from the axis

  /// Plays from the start each time the component is enabled (so also when created).
  bool playOnAwake = true;
  /// What happens once the system has stopped emitting and its last particle died.
  StopAction stopAction = StopAction::kNone;
  /// Seeds this system's own random stream at each Play; 0 draws the seed from engine::Random.
  /// The stream is private so that effects never shift the game's shared random numbers.
  uint32_t randomSeed = 0;

  /// Starts a new cycle from the beginning (live particles stay). Emission happens in the
  /// frame's render step, at the object's position then.
  void Play();
  /// Stops emitting; with `clear` also removes the live particles. The system stops (and its
  /// stop action runs) once no particle is left.
  void Stop(bool clear = false);
  /// Removes every live particle.
  void Clear() { particles_.clear(); }
  /// Emits `count` particles at once, playing or not.
  void Emit(int count);

  /// Playing: emitting, or still showing particles.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  std::span<const Particle> particles() const { return particles_; }
  /// Seconds into the current cycle.
  float cycleTime() const { return cycleTime_; }

  /// One simulation step of `dt` seconds: ages and moves the particles, emits, and ends the
  /// system when it is done. Called by the render world.
  void Step(float dt);

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class RenderWorld;
  template <class>
  friend class RenderList;

  void Spawn();
  float Unit();  // uniform in [0, 1] from the private stream
  void Finish();

  RenderSlot renderSlot_;
  std::vector<Particle> particles_;
  std::minstd_rand random_;
  bool playing_ = false;
  bool emitting_ = false;
  bool burstDue_ = false;
  float cycleTime_ = 0.0f;
  float rateCarry_ = 0.0f;  // fraction of a particle owed by the rate emission
};

}  // namespace engine
