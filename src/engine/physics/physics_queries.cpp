// Raycasts and overlap queries, against every registered collider at its current placement.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/narrow_phase.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

/// The collider in the slot if a query may find it.
Collider* Queried(const ColliderRegistry& registry, uint32_t slot, bool hitTriggers) {
  if (!registry.inUse(slot)) return nullptr;
  Collider* collider = registry[slot].collider;
  // Objects being destroyed keep their slots until they are freed, so the registry alone does not
  // rule them out.
  if (collider->gameObject().destroyed()) return nullptr;
  if (!hitTriggers && collider->isTrigger()) return nullptr;
  return collider;
}

}  // namespace

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                           bool hitTriggers) const {
  const float length = glm::length(direction);
  // The negated comparisons also turn away NaN, which would pass a plain `<` check.
  if (!(length > 1e-12f) || !(maxDistance >= 0.0f)) return false;
  // The narrow phase needs a unit direction; it also makes hit.distance a world length whatever
  // the caller's vector measures.
  direction /= length;
  bool found = false;
  float best = maxDistance;
  for (uint32_t i = 0; i < registry_.slotCount(); ++i) {
    Collider* collider = Queried(registry_, i, hitTriggers);
    if (!collider) continue;
    float distance;
    glm::vec3 normal;
    // `best` shrinks with each nearer hit, so farther colliders fail the shape test itself.
    if (!narrow_phase::Raycast(collider->worldShape(), origin, direction, best, distance, normal)) continue;
    // The shape tests accept a distance equal to their limit. Checking `found` first lets the
    // first collider count at exactly maxDistance.
    if (found && distance >= best) continue;  // the earlier collider wins a tie
    found = true;
    best = distance;
    hit.collider = collider;
    hit.distance = distance;
    hit.normal = normal;
    hit.point = origin + direction * distance;
  }
  return found;
}

int PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, std::vector<Collider*>& out,
                                bool hitTriggers) const {
  out.clear();
  const WorldShape sphere = WorldShape::Sphere(center, radius);
  for (uint32_t i = 0; i < registry_.slotCount(); ++i) {
    Collider* collider = Queried(registry_, i, hitTriggers);
    // No contact is requested, so the shape tests can stop at yes or no.
    if (collider && narrow_phase::Overlap(sphere, collider->worldShape(), nullptr)) out.push_back(collider);
  }
  return static_cast<int>(out.size());
}

}  // namespace engine
