// Laying out a piece of a place round its road: the decorations take turns left and right, one
// in front of the middle and one behind it, and the ground is just wide enough for them all.
#include "content/PlaceFigure.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/Primitives.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/levels/Themes.h"

namespace content {

namespace {

using engine::Primitive;
using glm::vec3;

constexpr float kRoadHalfWidth = 2.0f;
constexpr float kCurbWidth = 0.3f;
// From the curb's outer edge to the nearest side of a decoration.
constexpr float kVerge = 0.6f;
constexpr float kRowZ = 2.6f;
constexpr float kMargin = 0.6f;
constexpr float kSmallestRadius = 6.0f;

struct Placed {
  game::DecorationKind kind;  // a copy: the piece may be built after the book is gone
  vec3 at;
};

struct Layout {
  std::vector<Placed> placed;
  float radius = kSmallestRadius;
  float height = 1.0f;
};

/// A decoration's extent from its foot, its turns aside.
struct Extent {
  vec3 min{0.0f}, max{0.0f};
};

Extent ExtentOf(const game::DecorationKind& kind) {
  Extent extent;
  for (const game::DecorationPart& part : kind.parts) {
    const engine::Bounds unit = engine::PrimitiveBounds(part.shape);
    extent.min = glm::min(extent.min, part.at + unit.center * part.size - unit.extents * part.size);
    extent.max = glm::max(extent.max, part.at + unit.center * part.size + unit.extents * part.size);
  }
  return extent;
}

Layout LayOut(const game::Theme& theme, const game::ThemeBook& book) {
  Layout layout;
  int slot = 0;
  for (const std::string& id : theme.decoration) {
    const game::DecorationKind* kind = book.FindDecoration(id);
    if (!kind) continue;
    const Extent extent = ExtentOf(*kind);
    const float side = slot % 2 == 0 ? -1.0f : 1.0f;
    const float z = (slot / 2) % 2 == 0 ? kRowZ : -kRowZ;
    // The side nearest the road keeps off the curb.
    const float nearest = side < 0.0f ? extent.max.x : -extent.min.x;
    const float x = side * (kRoadHalfWidth + kCurbWidth + kVerge + nearest);
    layout.placed.push_back({*kind, {x, 0.0f, z}});
    const float farX = std::max(std::abs(x + extent.min.x), std::abs(x + extent.max.x));
    const float farZ = std::max(std::abs(z + extent.min.z), std::abs(z + extent.max.z));
    layout.radius = std::max(layout.radius, std::hypot(farX, farZ) + kMargin);
    layout.height = std::max(layout.height, extent.max.y);
    ++slot;
  }
  return layout;
}

/// Half the length of the chord at `x` from the middle of a circle of `radius`.
float HalfChord(float radius, float x) {
  return std::sqrt(std::max(0.0f, radius * radius - x * x));
}

}  // namespace

PlaceFigureSize PlaceFigureSizeOf(const game::Theme& theme, const game::ThemeBook& book) {
  const Layout layout = LayOut(theme, book);
  return {layout.height, layout.radius * 2.0f};
}

engine::Prefab PlaceFigure(const game::Theme& theme, const game::ThemeBook& book) {
  return engine::Prefab(
      "Place_" + theme.id,
      [theme, layout = LayOut(theme, book)](engine::Scene& scene) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject("Place_" + theme.id);
        engine::Transform& t = root.transform();
        const float r = layout.radius;
        Part(scene, t, "Ground", Primitive::kCylinder, {0.0f, -0.05f, 0.0f}, {2.0f * r, 0.05f, 2.0f * r},
             theme.ground);
        const float roadLength = 2.0f * HalfChord(r, kRoadHalfWidth + kCurbWidth);
        Part(scene, t, "Road", Primitive::kBox, {0.0f, 0.0f, 0.0f},
             {2.0f * kRoadHalfWidth, 0.04f, roadLength}, theme.road);
        for (float side : {-1.0f, 1.0f})
          Part(scene, t, "Curb", Primitive::kBox, {side * (kRoadHalfWidth + kCurbWidth * 0.5f), 0.05f, 0.0f},
               {kCurbWidth, 0.15f, roadLength}, theme.curb);
        for (float z : {-roadLength * 0.3f, roadLength * 0.3f})
          Part(scene, t, "LaneMark", Primitive::kBox, {0.0f, 0.03f, z}, {0.18f, 0.02f, 2.0f}, theme.lane);
        for (const Placed& item : layout.placed) {
          engine::GameObject& holder = scene.CreateObject(item.kind.id, &t);
          holder.transform().SetLocalPosition(item.at);
          for (const game::DecorationPart& part : item.kind.parts)
            Part(scene, holder.transform(), item.kind.id, part.shape, part.at, part.size, part.colour,
                 part.turn);
        }
        return root;
      });
}

}  // namespace content
