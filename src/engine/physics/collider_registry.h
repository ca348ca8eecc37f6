// The colliders and rigid bodies known to the physics world: a slot per collider, with the body
// that moves it and its volume at the last step.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/slot_map.h"

#include "engine/core/game_object.h"
#include "engine/physics/shape.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// A registered collider. A slot is reused once its collider leaves; its generation (the
/// registry's) then changes, so that contacts and reports made for the old collider no longer match.
struct ColliderSlot {
  Collider* collider = nullptr;  // nullptr: free
  GameObject* object = nullptr;
  Rigidbody* body = nullptr;          // the registered body that moves it, if any
  const Transform* parent = nullptr;  // the object's parent when `body` was found
  bool bodyStale = false;             // `body` left: find the body again before the next use
  bool placed = false;                // has a position from an earlier step
  bool changed = true;                // the collider's volume settings changed since it was built
  glm::vec3 position{0.0f};           // its object's world position at this step
  glm::vec3 velocity{0.0f};           // how far it moved over the last step, per second
  // The volume is built again only when the object turns or scales or the collider changes; an
  // object that only moves (the usual case) carries it along. At 1,000 moving colliders, building
  // every volume in every step made the step about 1.4 times as long.
  glm::quat rotation{1, 0, 0, 0};  // the placement it was built at, but for the position
  glm::vec3 scale{1.0f};
  glm::vec3 offset{0.0f};  // from the position to the volume's centre
  glm::vec3 reach{0.0f};   // half the size of the volume's box
  WorldShape built;        // the volume as built, somewhere along the way

  glm::vec3 center() const { return position + offset; }
  /// The volume at this step's placement.
  WorldShape Shape() const {
    WorldShape shape = built;
    shape.MoveTo(center());
    return shape;
  }
};

class ColliderRegistry {
 public:
  /// The nearest rigid body on the transform's object or its parents that counts: registered
  /// ones, or with `registeredOnly` false, enabled ones.
  static Rigidbody* FindBody(const Transform& transform, bool registeredOnly);

  /// Takes a free slot (the last one freed first) and returns its index.
  uint32_t Add(Collider& collider);
  void Remove(uint32_t slot);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);

  ColliderSlot& operator[](uint32_t slot) { return slots_[slot]; }
  const ColliderSlot& operator[](uint32_t slot) const { return slots_[slot]; }
  uint32_t generation(uint32_t slot) const { return slots_.generation(slot); }
  /// Slots, free ones included.
  uint32_t slotCount() const { return slots_.slotCount(); }
  bool inUse(uint32_t slot) const { return slots_.inUse(slot); }
  size_t colliderCount() const { return slots_.liveCount(); }
  std::span<Rigidbody* const> bodies() const { return bodies_; }

  /// The body that moves the slot's collider, found again if bodies came or went.
  Rigidbody* BodyOf(uint32_t slot);
  /// Finds the body again of every collider whose body went, and of those below a body that came.
  void RefreshBodies();
  /// Finds the slot's body again if its object has another parent than when it was found.
  void FollowParent(ColliderSlot& slot) {
    if (slot.object->transform().parent() != slot.parent) FindBodyOf(slot);
  }

 private:
  void FindBodyOf(ColliderSlot& slot);
  /// Keeps count of the colliders each body moves: a slot's body is always registered.
  static void SetBody(ColliderSlot& slot, Rigidbody* body);
  /// The registered colliders on the transform's object and below it find their body again.
  void FindBodiesBelow(const Transform& transform);

  // A long level leaves thousands of slots free; a walk skips them by the map's in-use bytes.
  SlotMap<ColliderSlot> slots_;
  std::vector<Rigidbody*> bodies_;
  // Bodies that came since the last refresh. A body is often taken out again at once (a ragdoll
  // switches its body off as it wakes), and then its colliders need not be looked at.
  std::vector<Rigidbody*> newBodies_;
  bool anyBodyStale_ = false;
};

}  // namespace engine
