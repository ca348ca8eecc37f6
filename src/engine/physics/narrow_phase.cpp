// Exact shape tests. Capsules are handled as the sphere at the point of their segment nearest to
// the other shape, which is exact for spheres, boxes and other capsules.
#include "engine/physics/narrow_phase.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::narrow_phase {

namespace {

// Compared mainly with squared lengths, where it stands for a length of 1e-6.
constexpr float kTiny = 1e-12f;
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Dotting with the axes undoes the box's rotation only because they are unit length and
// perpendicular; the result can be compared directly with box.half.
glm::vec3 ToLocal(const WorldShape& box, glm::vec3 point) {
  const glm::vec3 d = point - box.center;
  return {glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
}

glm::vec3 DirectionToLocal(const WorldShape& box, glm::vec3 v) {
  return {glm::dot(v, box.axes[0]), glm::dot(v, box.axes[1]), glm::dot(v, box.axes[2])};
}

bool SphereSphere(glm::vec3 ca, float ra, glm::vec3 cb, float rb, ContactPoint* contact) {
  const glm::vec3 d = ca - cb;
  const float reach = ra + rb;
  const float dist2 = glm::dot(d, d);
  if (dist2 > reach * reach) return false;
  if (contact) {
    const float dist = std::sqrt(dist2);
    // Coinciding centres give no direction, so up is used; this avoids dividing by nearly zero and
    // keeps the normal unit length.
    const glm::vec3 n = dist > 1e-6f ? d / dist : kUp;
    contact->normal = n;
    contact->separation = dist - reach;
    contact->point = ((ca - n * ra) + (cb + n * rb)) * 0.5f;
  }
  return true;
}

// Sphere against box; the normal points from the box towards the sphere.
bool SphereBox(glm::vec3 center, float radius, const WorldShape& box, ContactPoint* contact) {
  const glm::vec3 local = ToLocal(box, center);
  const glm::vec3 clamped = glm::clamp(local, -box.half, box.half);
  // Zero on each axis where the centre lies between the two faces, so its length is the distance
  // to the box, and zero for a centre inside.
  const glm::vec3 gap = local - clamped;
  const float dist2 = glm::dot(gap, gap);
  if (dist2 > radius * radius) return false;
  if (!contact) return true;
  if (dist2 > kTiny) {
    const float dist = std::sqrt(dist2);
    contact->point = box.center + box.axes[0] * clamped.x + box.axes[1] * clamped.y + box.axes[2] * clamped.z;
    contact->normal = (center - contact->point) / dist;
    contact->separation = dist - radius;
    return true;
  }
  // The centre is inside: leave through the nearest face.
  int axis = 0;
  // Example: half sizes (1, 2, 3) and local (0.9, 0, 0) give depths 0.1, 2 and 3, so the way out
  // is along +x.
  float depth = box.half.x - std::fabs(local.x);
  for (int i = 1; i < 3; ++i) {
    const float d = box.half[i] - std::fabs(local[i]);
    if (d < depth) {
      depth = d;
      axis = i;
    }
  }
  const glm::vec3 n = box.axes[axis] * (local[axis] < 0.0f ? -1.0f : 1.0f);
  contact->normal = n;
  // The centre needs `depth` to reach the face and the sphere another `radius` to clear it, hence
  // both are subtracted.
  contact->separation = -depth - radius;
  contact->point = center + n * depth;
  return true;
}

// Separating axis test of two oriented boxes (15 axes); the normal points from b towards a.
bool BoxBox(const WorldShape& a, const WorldShape& b, ContactPoint* contact) {
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Cosines between the axes of a and b; they let every test below work in a's frame without
      // rotating either box again.
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::fabs(r[i][j]) + 1e-6f;  // keeps near-parallel edge axes from false gaps
    }
  const glm::vec3 offset = b.center - a.center;
  const glm::vec3 t = DirectionToLocal(a, offset);

  float bestDepth = 3.4e38f;
  glm::vec3 bestAxis = kUp;
  // Keeps the axis of least overlap, the shortest way to part the boxes. Distance and reach are
  // both scaled by the axis length, so dividing gives true depth: reach 1, distance 0.6 and length
  // 0.5 make 0.8.
  auto consider = [&](float distance, float reach, glm::vec3 axis, float length) {
    const float depth = (reach - std::fabs(distance)) / length;
    if (depth < bestDepth) {
      bestDepth = depth;
      bestAxis = axis / length;
    }
  };

  for (int i = 0; i < 3; ++i) {
    const float ra = a.half[i];
    // Half the width of b's shadow on this axis: each half size counts by how far its own axis
    // leans along it.
    const float rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
    if (std::fabs(t[i]) > ra + rb) return false;
    consider(t[i], ra + rb, a.axes[i], 1.0f);
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
    const float rb = b.half[j];
    const float d = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(d) > ra + rb) return false;
    consider(d, ra + rb, b.axes[j], 1.0f);
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
      const float rb = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
      // The centre offset dotted with cross(a.axes[i], b.axes[j]), written out in a's frame, where
      // a's axis i is a plain unit vector and two terms remain.
      const float d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(d) > ra + rb) return false;
      const glm::vec3 axis = glm::cross(a.axes[i], b.axes[j]);
      const float length = glm::length(axis);
      // Nearly parallel edges have a cross product close to zero, too short to give a dependable
      // direction, so such an axis may not become the normal.
      if (length > 1e-4f) consider(d, ra + rb, axis, length);
    }
  }
  if (contact) {
    // Orient the axis from b towards a; the point lies between the two boxes' nearest points.
    if (glm::dot(bestAxis, a.center - b.center) < 0.0f) bestAxis = -bestAxis;
    contact->normal = bestAxis;
    contact->separation = -bestDepth;
    contact->point = (ClosestPointOnBox(a, b.center) + ClosestPointOnBox(b, a.center)) * 0.5f;
  }
  return true;
}

// Nearest points of two segments as parameters s (on p1-q1) and t (on p2-q2).
void ClosestSegmentSegment(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2, float& s, float& t) {
  const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  // A segment of zero length makes a or e zero, so these cases come before the divisions. A
  // capsule whose ends coincide arrives here as such a point.
  if (a <= kTiny && e <= kTiny) {
    s = t = 0.0f;
    return;
  }
  if (a <= kTiny) {
    s = 0.0f;
    t = std::clamp(f / e, 0.0f, 1.0f);
    return;
  }
  const float c = glm::dot(d1, r);
  if (e <= kTiny) {
    t = 0.0f;
    s = std::clamp(-c / a, 0.0f, 1.0f);
    return;
  }
  const float b = glm::dot(d1, d2);
  const float denom = a * e - b * b;
  // Parallel segments make denom zero and leave no single best s; starting from 0 is enough, as s
  // is worked out again when t has to be clamped.
  s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
  // The best t for the chosen s. If it falls off an end, t is fixed there and s is solved again
  // for that end. Example: x from 0 to 4 against a parallel x from 3 to 5 starts with s = 0, gives
  // t = -1.5, and ends with t = 0, s = 0.75, which is x = 3.
  t = (b * s + f) / e;
  if (t < 0.0f) {
    t = 0.0f;
    s = std::clamp(-c / a, 0.0f, 1.0f);
  } else if (t > 1.0f) {
    t = 1.0f;
    s = std::clamp((b - c) / a, 0.0f, 1.0f);
  }
}

// For callers that tested the shapes in swapped order. Point and separation do not depend on the
// order, and after a miss the contact was not filled in.
void Flip(ContactPoint* contact, bool hit) {
  if (hit && contact) contact->normal = -contact->normal;
}

// Solves t * t + 2bt + c = 0, which holds only for a unit direction. From 5 units away, aimed at
// the centre of a sphere of radius 1: b = -5, c = 24, disc = 1, so t = 4, the nearer root.
bool RaySphere(glm::vec3 center, float radius, glm::vec3 origin, glm::vec3 direction, float maxDistance,
               float& distance, glm::vec3& normal) {
  const glm::vec3 m = origin - center;
  const float b = glm::dot(m, direction);
  const float c = glm::dot(m, m) - radius * radius;
  if (c <= 0.0f || b > 0.0f) return false;  // inside, or pointing away
  const float disc = b * b - c;
  if (disc < 0.0f) return false;
  const float t = -b - std::sqrt(disc);
  if (t > maxDistance) return false;
  distance = std::max(t, 0.0f);
  normal = glm::normalize(origin + direction * distance - center);
  return true;
}

// Cuts the ray by the pair of face planes on each axis and keeps the stretch that lies between all
// three pairs. Turning into the box's frame keeps lengths, so the parameters remain world
// distances.
bool RayBox(const WorldShape& box, glm::vec3 origin, glm::vec3 direction, float maxDistance, float& distance,
            glm::vec3& normal) {
  const glm::vec3 o = ToLocal(box, origin);
  const glm::vec3 d = DirectionToLocal(box, direction);
  float enter = 0.0f, exit = maxDistance;
  int enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these faces never crosses them: it lies between them all along or not at
    // all, and dividing by d[i] is avoided.
    if (std::fabs(d[i]) < 1e-9f) {
      if (o[i] < -box.half[i] || o[i] > box.half[i]) return false;
      continue;
    }
    float t0 = (-box.half[i] - o[i]) / d[i];
    float t1 = (box.half[i] - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    // The face plane entered last is the one where the ray gets into the box, so its axis supplies
    // the normal.
    if (t0 > enter) {
      enter = t0;
      enterAxis = i;
    }
    // For a box behind the origin, exit turns negative, below enter's starting 0, and the ray is
    // rejected.
    exit = std::min(exit, t1);
    if (enter > exit) return false;
  }
  if (enterAxis < 0) return false;  // the origin is inside
  distance = enter;
  normal = box.axes[enterAxis] * (d[enterAxis] > 0.0f ? -1.0f : 1.0f);
  return true;
}

bool RayCapsule(const WorldShape& capsule, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                float& distance, glm::vec3& normal) {
  const glm::vec3 axis = capsule.b - capsule.a;
  const float length = glm::length(axis);
  const float t = ClosestOnSegment(capsule.a, capsule.b, origin);
  const glm::vec3 nearest = capsule.a + axis * t;
  // This has to precede the part tests: an origin inside the cylinder but outside both end spheres
  // would otherwise hit a cap from within.
  if (glm::dot(origin - nearest, origin - nearest) <= capsule.radius * capsule.radius) return false;

  bool hit = false;
  float best = maxDistance;
  glm::vec3 bestNormal{0.0f};
  for (glm::vec3 end : {capsule.a, capsule.b}) {
    float d;
    glm::vec3 n;
    // Passing `best` as the limit means a later part can replace the hit only when it is no
    // farther away.
    if (RaySphere(end, capsule.radius, origin, direction, best, d, n) && d <= best) {
      hit = true;
      best = d;
      bestNormal = n;
    }
  }
  if (length > 1e-6f) {
    // The side: an infinite cylinder, kept where the hit projects onto the segment.
    const glm::vec3 u = axis / length;
    const glm::vec3 o = origin - capsule.a;
    // Removing the part along the axis turns the cylinder into a circle. The shortened direction
    // is no longer unit length, so the full quadratic with qa is needed.
    const glm::vec3 dp = direction - u * glm::dot(direction, u);
    const glm::vec3 op = o - u * glm::dot(o, u);
    const float qa = glm::dot(dp, dp);
    const float qb = 2.0f * glm::dot(op, dp);
    const float qc = glm::dot(op, op) - capsule.radius * capsule.radius;
    const float disc = qb * qb - 4.0f * qa * qc;
    // With qa near zero the ray runs along the axis, and only the end spheres can be hit.
    if (qa > 1e-12f && disc >= 0.0f) {
      const float d = (-qb - std::sqrt(disc)) / (2.0f * qa);
      const float along = glm::dot(o + direction * d, u);
      if (d >= 0.0f && d <= best && along >= 0.0f && along <= length) {
        hit = true;
        best = d;
        // This is the vector from the axis line straight out to the hit point, so it is the
        // outward normal.
        bestNormal = glm::normalize(op + dp * d);
      }
    }
  }
  if (hit) {
    distance = best;
    normal = bestNormal;
  }
  return hit;
}

}  // namespace

glm::vec3 ClosestPointOnBox(const WorldShape& box, glm::vec3 point) {
  const glm::vec3 local = glm::clamp(ToLocal(box, point), -box.half, box.half);
  return box.center + box.axes[0] * local.x + box.axes[1] * local.y + box.axes[2] * local.z;
}

float ClosestOnSegment(glm::vec3 a, glm::vec3 b, glm::vec3 point) {
  const glm::vec3 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  // A segment without length has one point only; returning 0 avoids dividing by zero.
  if (length2 <= kTiny) return 0.0f;
  return std::clamp(glm::dot(point - a, ab) / length2, 0.0f, 1.0f);
}

float ClosestOnSegmentToBox(glm::vec3 a, glm::vec3 b, const WorldShape& box) {
  // The squared distance from the box along the segment is convex and quadratic between the
  // parameters where the segment crosses a face plane: minimise each piece exactly.
  const glm::vec3 origin = ToLocal(box, a);
  // Left unnormalised, so t runs from 0 at a to 1 at b.
  const glm::vec3 dir = DirectionToLocal(box, b - a);
  // Room for both ends and two face crossings on each of three axes: 2 + 6 = 8.
  float breaks[8];
  int count = 0;
  breaks[count++] = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(dir[i]) < 1e-12f) continue;
    for (float face : {-box.half[i], box.half[i]}) {
      const float t = (face - origin[i]) / dir[i];
      if (t > 0.0f && t < 1.0f) breaks[count++] = t;
    }
  }
  breaks[count++] = 1.0f;
  std::sort(breaks, breaks + count);

  auto distance2 = [&](float t) {
    const glm::vec3 p = origin + dir * t;
    const glm::vec3 gap = p - glm::clamp(p, -box.half, box.half);
    return glm::dot(gap, gap);
  };
  float bestT = 0.0f, best = distance2(0.0f);
  for (int k = 0; k + 1 < count; ++k) {
    const float t0 = breaks[k], t1 = breaks[k + 1];
    // No face plane is crossed within a piece, so its midpoint tells for the whole piece which
    // faces it lies beyond.
    const glm::vec3 mid = origin + dir * ((t0 + t1) * 0.5f);
    float num = 0.0f, den = 0.0f;
    for (int i = 0; i < 3; ++i) {
      float face;
      if (mid[i] > box.half[i])
        face = box.half[i];
      else if (mid[i] < -box.half[i])
        face = -box.half[i];
      else
        continue;
      // Sums the terms of the zero of the derivative, over the outside axes only. With half sizes
      // 1, origin (3, 0, 0) and dir (-3, 3, 0), the piece from 1/3 to 2/3 is beyond +x and +y: num
      // = 6 + 3, den = 9 + 9, so t = 0.5.
      num -= dir[i] * (origin[i] - face);
      den += dir[i] * dir[i];
    }
    // When den is about zero the distance does not change over the piece, for example inside the
    // box, and its start serves as well as any point.
    const float t = den > kTiny ? std::clamp(num / den, t0, t1) : t0;
    const float d = distance2(t);
    if (d < best) {
      best = d;
      bestT = t;
    }
  }
  if (distance2(1.0f) < best) bestT = 1.0f;
  return bestT;
}

bool Overlap(const WorldShape& a, const WorldShape& b, ContactPoint* contact) {
  // Handle each unordered pair of kinds once, with the lower kind first.
  if (static_cast<int>(a.kind) > static_cast<int>(b.kind)) {
    // Recurses once at most, since the swapped pair is in order. The inner call's normal points
    // from a to b, so it is turned round.
    const bool hit = Overlap(b, a, contact);
    Flip(contact, hit);
    return hit;
  }
  // The cases rely on ShapeKind being numbered sphere, box, capsule: the box case takes any b that
  // is not a box for a capsule, and the capsule case expects another capsule.
  switch (a.kind) {
    case ShapeKind::kSphere:
      switch (b.kind) {
        case ShapeKind::kSphere:
          return SphereSphere(a.center, a.radius, b.center, b.radius, contact);
        case ShapeKind::kBox:
          return SphereBox(a.center, a.radius, b, contact);
        case ShapeKind::kCapsule: {
          const glm::vec3 p = glm::mix(b.a, b.b, ClosestOnSegment(b.a, b.b, a.center));
          return SphereSphere(a.center, a.radius, p, b.radius, contact);
        }
      }
      break;
    case ShapeKind::kBox:
      if (b.kind == ShapeKind::kBox) return BoxBox(a, b, contact);
      {
        // Box against capsule: the capsule's nearest sphere against the box.
        const glm::vec3 p = glm::mix(b.a, b.b, ClosestOnSegmentToBox(b.a, b.b, a));
        // SphereBox gives a normal from the box to the capsule, that is from a to b, the reverse
        // of what Overlap promises.
        const bool hit = SphereBox(p, b.radius, a, contact);
        Flip(contact, hit);
        return hit;
      }
    case ShapeKind::kCapsule: {
      float s, t;
      ClosestSegmentSegment(a.a, a.b, b.a, b.b, s, t);
      return SphereSphere(glm::mix(a.a, a.b, s), a.radius, glm::mix(b.a, b.b, t), b.radius, contact);
    }
  }
  return false;
}

// `distance` and `normal` are written only on a hit. The direction must already be unit length, as
// the sphere test depends on it.
bool Raycast(const WorldShape& shape, glm::vec3 origin, glm::vec3 direction, float maxDistance,
             float& distance, glm::vec3& normal) {
  switch (shape.kind) {
    case ShapeKind::kSphere:
      return RaySphere(shape.center, shape.radius, origin, direction, maxDistance, distance, normal);
    case ShapeKind::kBox:
      return RayBox(shape, origin, direction, maxDistance, distance, normal);
    case ShapeKind::kCapsule:
      return RayCapsule(shape, origin, direction, maxDistance, distance, normal);
  }
  return false;
}

}  // namespace engine::narrow_phase
