// The shared random generator: one seedable xoshiro128** stream for the whole game,
// with results that are the same on every build and compiler.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>

namespace engine {

/// Class-level random numbers. Main thread only. Every public drawing call counts as one
/// draw in Draws(), however many raw numbers it consumes internally.
class Random {
 public:
  static constexpr uint32_t kDefaultSeed = 0x484F5244u;

  /// Restarts the stream from `seed`. Leaves the draw counter alone.
  static void Seed(uint32_t seed);
  /// Int in [minInclusive, maxExclusive), unbiased. Returns minInclusive (and still counts a
  /// draw, without advancing the stream) when maxExclusive <= minInclusive.
  static int Range(int minInclusive, int maxExclusive);
  /// Float in [min, max], both ends reachable.
  static float Range(float min, float max);
  /// Float in [0, 1], both ends reachable.
  static float Value();
  /// Uniform point inside (or on) the unit sphere.
  static glm::vec3 InsideUnitSphere();
  /// Uniform point inside (or on) the unit circle.
  static glm::vec2 InsideUnitCircle();
  /// Uniform unit direction.
  static glm::vec3 OnUnitSphere();
  /// Uniform unit rotation.
  static glm::quat Rotation();
  /// Number of drawing calls since the last ResetForTests().
  static uint64_t Draws();
  /// Reseeds with kDefaultSeed and zeroes the draw counter.
  static void ResetForTests();

  /// The float mapping, exposed for tests: the top 24 bits of `raw` scaled to [0, 1],
  /// so 0 gives 0 and 0xFFFFFFFF gives exactly 1.
  static float UnitFromBits(uint32_t raw);
  /// The float range mapping, exposed for tests: `unit` 0 gives min and 1 gives max exactly.
  static float MapToRange(float unit, float min, float max);

 private:
  static uint32_t Next();
  static uint32_t Below(uint32_t bound);
  static float SignedUnit();

  static std::array<uint32_t, 4> state_;
  static uint64_t draws_;
};

}  // namespace engine
