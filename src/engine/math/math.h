// The engine's maths conventions on top of glm: Euler order, look rotation,
// rotation interpolation, scalar and vector helpers, colour conversion, Perlin noise.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>

namespace engine::math {

// World: left-handed, x right, y up, z forward. Angles are degrees at this API.
// Quaternion products and rotations are glm's: Rotate(AngleAxis(90, up), forward) is right.

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// ---- Rotations ----

/// Rotation by Euler angles in degrees (x pitch, y yaw, z roll), applied z, then x, then y:
/// q = qy * qx * qz.
glm::quat Euler(glm::vec3 degrees);
/// Euler angles of q in the order of Euler(), each in [0, 360). At pitch +-90 degrees (gimbal
/// lock) roll reads 0 and yaw carries the whole turn about the vertical axis.
glm::vec3 EulerAngles(glm::quat q);
/// Rotation by `degrees` about `axis` (normalised here; a zero axis gives identity).
glm::quat AngleAxis(float degrees, glm::vec3 axis);
/// Rotation whose forward (+z) points along `forward` and whose up is as close to `up` as
/// possible. Zero forward gives identity; forward parallel to up (or zero up) gives the
/// shortest rotation from +z onto forward.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0.0f, 1.0f, 0.0f});
/// Shortest rotation turning direction `from` onto direction `to`; identity if either is zero.
glm::quat FromToRotation(glm::vec3 from, glm::vec3 to);
/// Normalised linear interpolation the shorter way, t clamped to 0..1.
glm::quat Lerp(glm::quat a, glm::quat b, float t);
/// Normalised linear interpolation the shorter way, t not clamped.
glm::quat LerpUnclamped(glm::quat a, glm::quat b, float t);
/// Spherical interpolation the shorter way, t clamped to 0..1.
glm::quat Slerp(glm::quat a, glm::quat b, float t);
/// Spherical interpolation the shorter way, t not clamped.
glm::quat SlerpUnclamped(glm::quat a, glm::quat b, float t);
/// Turns `from` towards `to` by at most `maxDegrees` (reaching `to` exactly when closer).
/// A negative step turns away.
glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees);
/// Angle in degrees (0..180) of the rotation between a and b.
float Angle(glm::quat a, glm::quat b);
/// Inverse rotation (for unit quaternions the conjugate).
glm::quat Inverse(glm::quat q);
/// v rotated by q.
glm::vec3 Rotate(glm::quat q, glm::vec3 v);

// ---- Scalars ----

/// v limited to lo..hi (below lo gives lo, else above hi gives hi).
float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);
/// a + (b - a) * t with t clamped to 0..1.
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
/// Where v lies between a and b, clamped to 0..1; 0 when a == b.
float InverseLerp(float a, float b, float v);
/// t wrapped into [0, length); 0 when length <= 0.
float Repeat(float t, float length);
/// t bounced back and forth over 0..length (0 at t = 0, length at t = length); 0 when length <= 0.
float PingPong(float t, float length);
/// current moved towards target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDelta);
/// Shortest signed difference target - current in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
/// Interpolates angles in degrees the shorter way round, t clamped to 0..1.
float LerpAngle(float a, float b, float t);
/// MoveTowards for angles in degrees, going the shorter way round; returns target itself
/// once it is within maxDelta.
float MoveTowardsAngle(float current, float target, float maxDelta);
/// Critically damped approach of current to target, reaching it in about smoothTime seconds,
/// never overshooting and never faster than maxSpeed. `velocity` carries state between calls.
/// A non-positive deltaTime returns current and leaves velocity unchanged.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
/// True when a and b differ by less than a millionth of the larger magnitude.
bool Approximately(float a, float b);
/// 1 for v >= 0, else -1.
float Sign(float v);

// ---- Vectors ----

float Distance(glm::vec3 a, glm::vec3 b);
float Magnitude(glm::vec3 v);
/// Unit vector along v; the zero vector when v is shorter than 1e-5.
glm::vec3 Normalize(glm::vec3 v);
float Dot(glm::vec3 a, glm::vec3 b);
glm::vec3 Cross(glm::vec3 a, glm::vec3 b);
/// v projected onto the line along onNormal; zero for a zero onNormal.
glm::vec3 Project(glm::vec3 v, glm::vec3 onNormal);
/// v with its component along planeNormal removed.
glm::vec3 ProjectOnPlane(glm::vec3 v, glm::vec3 planeNormal);
/// a + (b - a) * t with t clamped to 0..1.
glm::vec3 Vec3Lerp(glm::vec3 a, glm::vec3 b, float t);
/// Unsigned angle in degrees (0..180) between two directions; 0 if either is zero.
float Angle(glm::vec3 from, glm::vec3 to);
/// v shortened to maxLength when longer.
glm::vec3 ClampMagnitude(glm::vec3 v, float maxLength);

// ---- Colour ----

/// Red, green and blue of a hue, saturation and value (each 0..1; the hue wraps around).
/// Nothing is clamped: a value above 1 gives channels above 1 (high dynamic range).
glm::vec3 HsvToRgb(glm::vec3 hsv);

// ---- Noise ----

/// Classic 2D gradient noise mapped into 0..1 (0.5 at integer points), continuous and
/// deterministic (fixed permutation table, period 256). Non-finite input gives 0.5.
float PerlinNoise(float x, float y);

}  // namespace engine::math
