// The rest of the game's helper library, which the game itself does not call: vector and
// quaternion components, angles, easing and curves, random picks of several, screen and UI hit
// tests, colours, layout and physics helpers, durations and folders. Main thread only.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/util/A.h"

namespace engine {
class BoxCollider;
class GameObject;
class RectTransform;
class Rigidbody;
struct RaycastResult;
}  // namespace engine

namespace game::A {

// ---- Vector and quaternion components (per-frame helpers: values only) ----

inline glm::vec3 ChangeXY(float x, float y, glm::vec3 v) {
  return {x, y, v.z};
}
inline glm::vec3 ChangeXZ(float x, float z, glm::vec3 v) {
  return {x, v.y, z};
}
inline glm::vec3 ChangeYZ(float y, float z, glm::vec3 v) {
  return {v.x, y, z};
}
inline glm::vec3 NullifyX(glm::vec3 v) {
  return {0.0f, v.y, v.z};
}
inline glm::vec3 NullifyY(glm::vec3 v) {
  return {v.x, 0.0f, v.z};
}
/// Replaces the raw y component of the quaternion; no renormalisation.
inline glm::quat RotChangeY(float y, glm::quat r) {
  r.y = y;
  return r;
}
inline glm::vec3 Median(glm::vec3 v0, glm::vec3 v1) {
  return {(v0.x + v1.x) * 0.5f, (v0.y + v1.y) * 0.5f, (v0.z + v1.z) * 0.5f};
}
/// a + (b - a) * t; t is not clamped.
inline glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) {
  return a + (b - a) * t;
}

// ---- Angles (degrees) ----

/// atan2(y, x) in degrees, -180..180.
inline float Atan2(float y, float x) {
  return std::atan2(y, x) * RadDeg;
}
/// raw - 360 when raw > 180, else raw unchanged (one step only).
inline float NormalAngle(float raw) {
  return raw > 180.0f ? raw - 360.0f : raw;
}
inline int Sign(bool a) {
  return a ? 1 : -1;
}
/// f wrapped into 0..n (n..0 for a negative period); a period of 0 gives NaN.
inline float RepN(float f, float n) {
  if (n < 0.0f) return -RepN(-f, -n);
  float x = f - std::floor(f / n) * n;
  if (x < 0.0f) return 0.0f;
  if (x > n) return n;
  return x;  // NaN passes through
}
/// f wrapped into the span from a to b.
inline float RepAB(float f, float a, float b) {
  return RepN(f - a, b - a) + a;
}
/// f wrapped into a..a+360 (cw) or a-360..a.
inline float Rep(float f, float a, bool cw) {
  return RepAB(f, a, cw ? a + 360.0f : a - 360.0f);
}
/// With isEngine, (90 - ang) wrapped into 0..360 (heading from +z clockwise <-> angle from +x
/// counter-clockwise; the same formula converts back); else ang wrapped into 0..360.
inline float EngineOrReal(float ang, bool isEngine) {
  if (isEngine) ang = 540.0f - Rep(ang + 90.0f, 0.0f, true);
  return Rep(ang, 0.0f, true);
}
/// EngineOrReal of the angle from a to b in the x-y plane.
inline float LookForward(glm::vec3 a, glm::vec3 b, bool isEngine) {
  return EngineOrReal(std::atan2(b.y - a.y, b.x - a.x) * RadDeg, isEngine);
}
/// Forward (0, 0, 1) turned by angle degrees about `towards`, then by the look rotation onto dir.
glm::vec3 DirToRotatedDir(glm::vec3 dir, glm::vec3 towards, float angle);

// ---- Easing and curves (t never clamped) ----

inline float EaseIn(float t) {
  return t * t;
}
inline float Flip(float x) {
  return 1.0f - x;
}
/// 0 at both ends, 1 at t = 0.5.
inline float Spike(float t) {
  float u = t <= 0.5f ? t + t : (1.0f - t) * 2.0f;
  return u * u;
}
/// Quadratic Bezier point by repeated interpolation.
inline glm::vec3 QuadraticLerp(glm::vec3 a, glm::vec3 b, glm::vec3 c, float t) {
  glm::vec3 ab = Lerp(a, b, t);
  glm::vec3 bc = Lerp(b, c, t);
  return Lerp(ab, bc, t);
}
/// Cubic Bezier point.
inline glm::vec3 CubicCurve(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, float t) {
  return Lerp(QuadraticLerp(a, b, c, t), QuadraticLerp(b, c, d, t), t);
}

// ---- Random picks (the engine's shared generator) and integers ----

/// True with p percent chance: one draw from [0, 100).
bool randomChance(int p);
/// One draw from {0, 1}; true on 0.
bool randomBool();
/// One draw from {0, 1}; -1 on 0, else +1.
float randomSign();
/// popCount (clamped into 0..length) distinct ints from 0..length-1, in draw order or sorted.
std::vector<int> RandomPopNumbers(int popCount, int length, bool sort);
/// popCount distinct ints from 0..length-1 without the values in excl, in draw order.
/// Stops early (without drawing) once the pool is used up.
std::vector<int> RandomPopNumbersExcl(int popCount, int length, std::span<const int> excl);
/// Appends RandomPopNumbers(count, rangeTo, false) to orig.
void AddRandomRangeToList(std::vector<int>& orig, int count, int rangeTo);
/// raw % clampMax with the sign of raw; clampMax 0 gives raw.
inline int LoopInteger(int raw, int clampMax) {
  if (clampMax == 0) return raw;
  if (clampMax == -1) return 0;  // INT_MIN % -1 would overflow
  return raw % clampMax;
}

// ---- Screen, world and UI (the current engine's main camera and event system) ----

/// Where the main camera's ray through the screen pixel meets the plane z = -20; else zero.
glm::vec3 ScreenToWorld(float x, float y);
/// The element's world x and y taken as a screen point, carried by the main camera's ray onto
/// the element's own plane; (x, y) of that point, or zero when the ray misses the plane.
glm::vec2 GetWorldPositionOfCanvasElement(const engine::RectTransform& element);
/// Every UI element under the pointer, topmost first, as the current event system reports them
/// (none without an event system).
std::vector<engine::RaycastResult> GetEventSystemRaycastResults();
/// True when some result's object is tagged "Settings".
bool IsPointerOverUIElement(std::span<const engine::RaycastResult> results);
/// True when the pointer is over a UI element tagged "Settings" (other elements do not count).
bool IsOverUI();

// ---- Colour ----

/// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a common colour name; anything else is opaque white.
glm::vec4 HexToColor(std::string_view st);
/// Replaces hue (which 0), saturation (1) or value (other) with val; HDR allowed, alpha 1.
glm::vec4 ChangeHSV(glm::vec4 col, float val, int which);

// ---- Geometry, layout and physics ----

/// count points on a sunflower spiral of the given radius around center, at its height.
std::vector<glm::vec3> DistributePos(glm::vec3 center, int count, float radius);
/// Sizes the object's box collider (added when missing) to enclose the world bounds of the
/// active mesh renderers in it and below it (skinMesh: of the first skinned mesh renderer only),
/// measured with the object at the origin, unrotated and unscaled; the origin is always inside.
/// The object's placement is restored afterwards.
engine::BoxCollider& FitColliderToChildren(engine::GameObject& parentObject, bool skinMesh);
/// An impulse on each body away from center, of a strength drawn from force +- 25 % (one draw
/// per body); a body at the centre gets a zero impulse. Null entries are skipped.
void ApplyExplosion(std::span<engine::Rigidbody* const> rbs, glm::vec3 center, float force);
/// Logs on which side of t (right/left, forward/back) the other object lies.
void HitDir(const engine::GameObject& t, const engine::GameObject& other);

// ---- Text, numbers and files ----

/// Whole seconds as a duration text without its first three characters: 125.7 gives "02:05".
std::string TimeStr(float time);
/// Creates the folder and any missing parents; true when it exists afterwards.
bool CreateDirectory(const std::string& path);

}  // namespace game::A
