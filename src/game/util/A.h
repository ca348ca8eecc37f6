// The game's helper library: vector components, a remap, random picks, the short text of a
// count, the nearest object and the viewport-to-world conversion. Main thread only. The rest of
// the library (angles, curves, colours, layout, UI hit tests) is in game/kit/AKit.h.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/handle.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game::A {

/// Degrees per radian.
inline constexpr float RadDeg = 57.29578f;

/// Suffixes of AbbreviateNumber, ascending by key.
inline constexpr std::array<std::pair<int, std::string_view>, 4> abbrevations{{
    {1, " "},
    {1000, "K"},
    {1000000, "M"},
    {1000000000, "B"},
}};

// ---- Vector components (values only) ----

inline glm::vec3 ChangeX(float x, glm::vec3 v) {
  return {x, v.y, v.z};
}
inline glm::vec3 ChangeY(float y, glm::vec3 v) {
  return {v.x, y, v.z};
}
inline glm::vec3 ChangeZ(float z, glm::vec3 v) {
  return {v.x, v.y, z};
}
inline glm::vec3 NullifyZ(glm::vec3 v) {
  return {v.x, v.y, 0.0f};
}

// ---- Numbers ----

inline float Remap(float value, float from1, float to1, float from2, float to2) {
  return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

// ---- Random picks (the engine's shared generator) ----

/// Float in mn..mx, both ends included.
float RangeF(float mn, float mx);
/// Int in [mn, mx).
int RangeI(int mn, int mx);

// ---- Screen and world (the current engine's main camera) ----

/// Where ViewportToWorld reads the camera rig's z. The camera rig installs one; without it
/// (or after SetCameraRigZProvider(nullptr)) the main camera's own z is used.
void SetCameraRigZProvider(std::function<float()> provider);
/// Where the main camera's ray through the viewport point meets the plane z = camera rig z;
/// the zero vector when it does not meet it in front of the camera (or there is no main camera).
glm::vec3 ViewportToWorld(float x, float y);

// ---- Objects ----

/// The present entry nearest to `from` if closer than 1000; otherwise the first entry
/// (nullptr when that one is absent). nullptr for an empty list.
engine::GameObject* Nearest(glm::vec3 from, std::span<const engine::Handle<engine::GameObject>> ts);

// ---- Text ----

/// Short text of a count: "999 ", "1.00K", "-1K", "0.5".
std::string AbbreviateNumber(float number);

}  // namespace game::A
