// xoshiro128** (Blackman and Vigna), seeded through splitmix64. Only integer arithmetic,
// +, -, *, / and sqrt are used, so every build draws the same values.
#include "engine/math/random.h"

#include <cmath>

namespace engine {

namespace {

constexpr uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr std::array<uint32_t, 4> SeededState(uint32_t seed) {
  uint64_t x = seed;
  uint64_t a = SplitMix64(x);
  uint64_t b = SplitMix64(x);
  std::array<uint32_t, 4> state = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32),
                                   static_cast<uint32_t>(b), static_cast<uint32_t>(b >> 32)};
  if ((state[0] | state[1] | state[2] | state[3]) == 0) state[0] = 1;  // all-zero never moves
  return state;
}

constexpr uint32_t RotateLeft(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

}  // namespace

constinit std::array<uint32_t, 4> Random::state_ = SeededState(Random::kDefaultSeed);
constinit uint64_t Random::draws_ = 0;

uint32_t Random::Next() {
  std::array<uint32_t, 4>& s = state_;
  const uint32_t result = RotateLeft(s[1] * 5u, 7) * 9u;
  const uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = RotateLeft(s[3], 11);
  return result;
}

uint32_t Random::Below(uint32_t bound) {
  // Lemire's multiply-shift with rejection of the biased low products.
  uint64_t product = static_cast<uint64_t>(Next()) * bound;
  uint32_t low = static_cast<uint32_t>(product);
  if (low < bound) {
    const uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      product = static_cast<uint64_t>(Next()) * bound;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<uint32_t>(product >> 32);
}

float Random::UnitFromBits(uint32_t raw) {
  return static_cast<float>(raw >> 8) / 16777215.0f;
}

float Random::MapToRange(float unit, float min, float max) {
  // This form hits both ends exactly; min + (max - min) * unit may round past max.
  return min * (1.0f - unit) + max * unit;
}

float Random::SignedUnit() {
  return MapToRange(UnitFromBits(Next()), -1.0f, 1.0f);
}

void Random::Seed(uint32_t seed) {
  state_ = SeededState(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
  ++draws_;
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Below(span)));
}

float Random::Range(float min, float max) {
  ++draws_;
  return MapToRange(UnitFromBits(Next()), min, max);
}

float Random::Value() {
  ++draws_;
  return UnitFromBits(Next());
}

glm::vec3 Random::InsideUnitSphere() {
  ++draws_;
  for (;;) {
    glm::vec3 p(SignedUnit(), SignedUnit(), SignedUnit());
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::vec2 Random::InsideUnitCircle() {
  ++draws_;
  for (;;) {
    glm::vec2 p(SignedUnit(), SignedUnit());
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::vec3 Random::OnUnitSphere() {
  ++draws_;
  for (;;) {
    // Points near the centre are dropped: their direction would be imprecise.
    glm::vec3 p(SignedUnit(), SignedUnit(), SignedUnit());
    float lengthSquared = glm::dot(p, p);
    if (lengthSquared <= 1.0f && lengthSquared > 1e-4f) return p / std::sqrt(lengthSquared);
  }
}

glm::quat Random::Rotation() {
  ++draws_;
  for (;;) {
    // A uniform point of the 4D ball, pushed out to its surface, is a uniform rotation.
    glm::vec4 p(SignedUnit(), SignedUnit(), SignedUnit(), SignedUnit());
    float lengthSquared = glm::dot(p, p);
    if (lengthSquared <= 1.0f && lengthSquared > 1e-4f) {
      p /= std::sqrt(lengthSquared);
      return glm::quat(p.w, p.x, p.y, p.z);
    }
  }
}

uint64_t Random::Draws() {
  return draws_;
}

void Random::ResetForTests() {
  Seed(kDefaultSeed);
  draws_ = 0;
}

}  // namespace engine
