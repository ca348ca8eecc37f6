// The engine's maths conventions: rotations, scalar and vector helpers, colour, Perlin noise.
#include "engine/math/math.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine::math {

namespace {

constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// Wraps an angle into [0, 360), folding -0 and a rounded-up 360 onto 0.
float WrapDegrees(float degrees) {
  float wrapped = Repeat(degrees, 360.0f);
  return wrapped == 0.0f ? 0.0f : wrapped;
}

}  // namespace

// ---- Rotations ----

glm::quat Euler(glm::vec3 degrees) {
  // qy * qx * qz. A zero angle is the identity, and a product with it changes no bit: such
  // factors (most turns have one or two) are skipped along with their sine and cosine.
  glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
  if (degrees.y != 0.0f) q = glm::angleAxis(degrees.y * Deg2Rad, kUp);
  if (degrees.x != 0.0f) q = q * glm::angleAxis(degrees.x * Deg2Rad, kRight);
  if (degrees.z != 0.0f) q = q * glm::angleAxis(degrees.z * Deg2Rad, kForward);
  return q;
}

glm::vec3 EulerAngles(glm::quat q) {
  // R = Ry * Rx * Rz gives R(1,2) = -sin(pitch), R(0,2) = sin(yaw) cos(pitch),
  // R(2,2) = cos(yaw) cos(pitch), R(1,0) = sin(roll) cos(pitch), R(1,1) = cos(roll) cos(pitch).
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&m](int row, int column) { return m[column][row]; };  // glm is column-major

  float cosPitch = std::sqrt(at(0, 2) * at(0, 2) + at(2, 2) * at(2, 2));
  float pitch = std::atan2(-at(1, 2), cosPitch);
  float yaw;
  float roll;
  // Near +-90 degrees yaw and roll turn about the same axis; only their sum or difference
  // is defined, so roll reads 0 and yaw takes the whole turn.
  if (cosPitch < 1e-4f) {
    roll = 0.0f;
    yaw = at(1, 2) < 0.0f ? std::atan2(at(0, 1), at(0, 0)) : std::atan2(-at(0, 1), at(0, 0));
  } else {
    yaw = std::atan2(at(0, 2), at(2, 2));
    roll = std::atan2(at(1, 0), at(1, 1));
  }
  return {WrapDegrees(pitch * Rad2Deg), WrapDegrees(yaw * Rad2Deg), WrapDegrees(roll * Rad2Deg)};
}

glm::quat AngleAxis(float degrees, glm::vec3 axis) {
  glm::vec3 unit = Normalize(axis);
  if (unit == glm::vec3(0.0f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return glm::angleAxis(degrees * Deg2Rad, unit);
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
  glm::vec3 f = Normalize(forward);
  if (f == glm::vec3(0.0f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  glm::vec3 right = glm::cross(up, f);  // left-handed: up x forward points right
  float rightLength = glm::length(right);
  if (rightLength < 1e-6f) return FromToRotation(kForward, f);
  right /= rightLength;
  glm::mat3 basis(right, glm::cross(f, right), f);  // columns: local x, y, z in world space
  return glm::normalize(glm::quat_cast(basis));
}

glm::quat FromToRotation(glm::vec3 from, glm::vec3 to) {
  glm::vec3 a = Normalize(from);
  glm::vec3 b = Normalize(to);
  if (a == glm::vec3(0.0f) || b == glm::vec3(0.0f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  float cosine = glm::dot(a, b);
  if (cosine < -0.999999f) {
    // Opposite directions: half a turn about any axis perpendicular to `from`.
    glm::vec3 axis = glm::cross(kRight, a);
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(kUp, a);
    return glm::angleAxis(Pi, glm::normalize(axis));
  }
  // Half-way quaternion: (a x b, 1 + a.b) normalised is the rotation from a to b.
  glm::vec3 axis = glm::cross(a, b);
  return glm::normalize(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

glm::quat Lerp(glm::quat a, glm::quat b, float t) {
  return LerpUnclamped(a, b, Clamp01(t));
}

glm::quat LerpUnclamped(glm::quat a, glm::quat b, float t) {
  if (glm::dot(a, b) < 0.0f) b = -b;
  return glm::normalize(a * (1.0f - t) + b * t);
}

glm::quat Slerp(glm::quat a, glm::quat b, float t) {
  return SlerpUnclamped(a, b, Clamp01(t));
}

glm::quat SlerpUnclamped(glm::quat a, glm::quat b, float t) {
  a = glm::normalize(a);
  b = glm::normalize(b);
  float cosine = glm::dot(a, b);
  if (cosine < 0.0f) {
    b = -b;
    cosine = -cosine;
  }
  // Nearly equal: sin(theta) is tiny, and the linear form is just as good.
  if (cosine > 0.9995f) return glm::normalize(a * (1.0f - t) + b * t);
  float theta = std::acos(cosine);
  float sine = std::sin(theta);
  glm::quat q = a * (std::sin((1.0f - t) * theta) / sine) + b * (std::sin(t * theta) / sine);
  return glm::normalize(q);
}

glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f || angle <= maxDegrees) return to;
  return SlerpUnclamped(from, to, maxDegrees / angle);
}

float Angle(glm::quat a, glm::quat b) {
  // atan2 of the relative rotation keeps small angles precise, unlike acos of a dot product.
  glm::quat relative = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
  float vectorLength = glm::length(glm::vec3(relative.x, relative.y, relative.z));
  return 2.0f * std::atan2(vectorLength, std::fabs(relative.w)) * Rad2Deg;
}

glm::quat Inverse(glm::quat q) {
  return glm::inverse(q);
}

glm::vec3 Rotate(glm::quat q, glm::vec3 v) {
  return q * v;
}

// ---- Scalars ----

float Clamp(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

int Clamp(int v, int lo, int hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}

float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}

float InverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return Clamp01((v - a) / (b - a));
}

float Repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  float wrapped = t - std::floor(t / length) * length;
  // Rounding can land on length itself (t just below a multiple) or slightly outside.
  if (wrapped >= length || wrapped < 0.0f) return 0.0f;
  return wrapped;
}

float PingPong(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  float wrapped = Repeat(t, length * 2.0f);
  return length - std::fabs(wrapped - length);
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDelta) {
  glm::vec3 toTarget = target - current;
  float distance = glm::length(toTarget);
  if (distance <= maxDelta || distance == 0.0f) return target;
  return current + toTarget / distance * maxDelta;
}

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  return delta > 180.0f ? delta - 360.0f : delta;
}

float LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  if (!(deltaTime > 0.0f)) return current;
  // Critically damped spring with a polynomial stand-in for exp(-omega dt)
  // (Game Programming Gems 4, "Critically Damped Ease-In/Ease-Out Smoothing").
  smoothTime = std::fmax(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float maxChange = maxSpeed * smoothTime;
  float change = Clamp(current - target, -maxChange, maxChange);
  float goal = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = goal + (change + temp) * decay;
  // Stop at the target instead of passing it.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = 0.0f;
  }
  return result;
}

bool Approximately(float a, float b) {
  float scale = std::fmax(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) < std::fmax(1e-6f * scale, 8.0f * std::numeric_limits<float>::denorm_min());
}

float Sign(float v) {
  return v >= 0.0f ? 1.0f : -1.0f;
}

// ---- Vectors ----

float Distance(glm::vec3 a, glm::vec3 b) {
  return glm::length(a - b);
}

float Magnitude(glm::vec3 v) {
  return glm::length(v);
}

glm::vec3 Normalize(glm::vec3 v) {
  float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

float Dot(glm::vec3 a, glm::vec3 b) {
  return glm::dot(a, b);
}

glm::vec3 Cross(glm::vec3 a, glm::vec3 b) {
  return glm::cross(a, b);
}

glm::vec3 Project(glm::vec3 v, glm::vec3 onNormal) {
  float lengthSquared = glm::dot(onNormal, onNormal);
  if (lengthSquared < std::numeric_limits<float>::epsilon()) return glm::vec3(0.0f);
  return onNormal * (glm::dot(v, onNormal) / lengthSquared);
}

glm::vec3 ProjectOnPlane(glm::vec3 v, glm::vec3 planeNormal) {
  return v - Project(v, planeNormal);
}

glm::vec3 Vec3Lerp(glm::vec3 a, glm::vec3 b, float t) {
  return a + (b - a) * Clamp01(t);
}

float Angle(glm::vec3 from, glm::vec3 to) {
  if (glm::dot(from, from) < 1e-15f || glm::dot(to, to) < 1e-15f) return 0.0f;
  // atan2(|a x b|, a.b) stays precise near 0 and 180 degrees.
  return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * Rad2Deg;
}

glm::vec3 ClampMagnitude(glm::vec3 v, float maxLength) {
  float lengthSquared = glm::dot(v, v);
  if (lengthSquared <= maxLength * maxLength) return v;
  return v / std::sqrt(lengthSquared) * maxLength;
}

// ---- Noise ----

namespace {

// Ken Perlin's reference permutation of 0..255.
constexpr std::array<uint8_t, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

constexpr bool IsPermutation(const std::array<uint8_t, 256>& table) {
  std::array<bool, 256> seen{};
  for (uint8_t value : table) {
    if (seen[value]) return false;
    seen[value] = true;
  }
  return true;
}
static_assert(IsPermutation(kPermutation));

int Hash(int i) {
  return kPermutation[static_cast<unsigned>(i) & 255u];
}

// Quintic fade 6t^5 - 15t^4 + 10t^3: continuous first and second derivatives at cell edges.
float Fade(float t) {
  return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Dot product with one of eight gradients (the axes and the diagonals).
float Gradient(int hash, float x, float y) {
  switch (hash & 7) {
    case 0:
      return x + y;
    case 1:
      return -x + y;
    case 2:
      return x - y;
    case 3:
      return -x - y;
    case 4:
      return x;
    case 5:
      return -x;
    case 6:
      return y;
    default:
      return -y;
  }
}

}  // namespace

// ---- Colour ----

glm::vec3 HsvToRgb(glm::vec3 hsv) {
  const float v = hsv.z;
  const float s = hsv.y;
  if (s == 0.0f) return glm::vec3(v);
  float wrapped = hsv.x - std::floor(hsv.x);
  if (!std::isfinite(wrapped)) wrapped = 0.0f;
  const float h = wrapped * 6.0f;
  const int sector = std::min(static_cast<int>(h), 5);
  const float f = h - static_cast<float>(sector);
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 0:
      return {v, t, p};
    case 1:
      return {q, v, p};
    case 2:
      return {p, v, t};
    case 3:
      return {p, q, v};
    case 4:
      return {t, p, v};
    default:
      return {v, p, q};
  }
}

// ---- Noise ----

float PerlinNoise(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  float cellX = std::floor(x);
  float cellY = std::floor(y);
  // Cells repeat every 256; the modulo keeps huge coordinates inside int range.
  int ix = static_cast<int>(std::fmod(cellX, 256.0f));
  int iy = static_cast<int>(std::fmod(cellY, 256.0f));
  float fx = x - cellX;
  float fy = y - cellY;

  int h00 = Hash(Hash(ix) + iy);
  int h10 = Hash(Hash(ix + 1) + iy);
  int h01 = Hash(Hash(ix) + iy + 1);
  int h11 = Hash(Hash(ix + 1) + iy + 1);

  float u = Fade(fx);
  float v = Fade(fy);
  float bottom = LerpUnclamped(Gradient(h00, fx, fy), Gradient(h10, fx - 1.0f, fy), u);
  float top = LerpUnclamped(Gradient(h01, fx, fy - 1.0f), Gradient(h11, fx - 1.0f, fy - 1.0f), u);
  float noise = LerpUnclamped(bottom, top, v);  // within -1..1
  return Clamp01((noise + 1.0f) * 0.5f);
}

}  // namespace engine::math
