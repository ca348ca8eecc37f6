// Exact tests between world shapes: overlap with one contact point, and ray hits.
#pragma once

#include <glm/glm.hpp>

#include "engine/physics/collision.h"
#include "engine/physics/shape.h"

namespace engine::narrow_phase {

/// True when the volumes overlap or touch. `contact` (optional) gets a point where they meet and
/// the normal pointing from `b` towards `a`.
bool Overlap(const WorldShape& a, const WorldShape& b, ContactPoint* contact);

/// The first point where a ray from `origin` along unit `direction` enters the shape, within
/// `maxDistance`. A ray that starts inside the shape does not hit it.
bool Raycast(const WorldShape& shape, glm::vec3 origin, glm::vec3 direction, float maxDistance,
             float& distance, glm::vec3& normal);

/// The point of the box (surface or inside) nearest to `point`.
glm::vec3 ClosestPointOnBox(const WorldShape& box, glm::vec3 point);
/// Parameter 0..1 of the point of segment a-b nearest to `point`.
float ClosestOnSegment(glm::vec3 a, glm::vec3 b, glm::vec3 point);
/// Parameter 0..1 of the point of segment a-b nearest to the box.
float ClosestOnSegmentToBox(glm::vec3 a, glm::vec3 b, const WorldShape& box);

}  // namespace engine::narrow_phase
