// The six planes of a camera's view volume, normals pointing inwards.
#pragma once

#include <array>

#include "engine/math/bounds.h"
#include "engine/render/plane.h"

namespace engine {

struct Frustum {
  enum Side { kLeft = 0, kRight, kBottom, kTop, kNear, kFar };
  std::array<Plane, 6> planes;

  /// True when the box lies at least partly inside (conservative: a box just outside a
  /// corner of the volume may also count as inside).
  bool Intersects(const Bounds& bounds) const;
  bool Contains(glm::vec3 point) const;
};

}  // namespace engine
