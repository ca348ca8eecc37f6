// The physics step: body movement, collider placement, the ground, then contacts and reports.
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/ground_plane.h"
#include "engine/physics/rigidbody.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {}

PhysicsWorld::~PhysicsWorld() {
  // Whatever is still registered outlives the world only during engine teardown.
  for (uint32_t i = 0; i < registry_.slotCount(); ++i)
    if (registry_.inUse(i)) registry_[i].collider->world_ = nullptr;
  for (Rigidbody* body : registry_.bodies()) body->world_ = nullptr;
  for (GroundPlane* ground : grounds_) ground->world_ = nullptr;
}

// ---- Registration ----

void PhysicsWorld::Register(Collider& collider) {
  collider.slot_ = registry_.Add(collider);
  collider.world_ = this;
}

void PhysicsWorld::Unregister(Collider& collider) {
  // Its contacts and queued reports no longer match the slot's generation: they are dropped
  // without a report.
  registry_.Remove(collider.slot_);
  collider.world_ = nullptr;
}

void PhysicsWorld::Register(Rigidbody& body) {
  body.world_ = this;
  registry_.Add(body);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
  registry_.Remove(body);
  body.world_ = nullptr;
}

void PhysicsWorld::Register(GroundPlane& ground) {
  ground.world_ = this;
  grounds_.push_back(&ground);
}

void PhysicsWorld::Unregister(GroundPlane& ground) {
  std::erase(grounds_, &ground);
  ground.world_ = nullptr;
}

void PhysicsWorld::ColliderChanged(const Collider& collider) {
  registry_[collider.slot_].changed = true;
}

Rigidbody* PhysicsWorld::BodyOf(const Collider& collider) {
  return registry_.BodyOf(collider.slot_);
}

// ---- The step ----

void PhysicsWorld::FixedStep() {
  const float dt = engine_.time().fixedDeltaTime();
  registry_.RefreshBodies();
  MoveBodies(dt);
  broadphase_.Clear();
  PlaceColliders(dt);
  RestBodiesOnGround(dt);
  pairs_.clear();
  broadphase_.FindPairs(pairs_);
  contacts_.Update(pairs_, registry_);
  contacts_.Report(registry_);
}

void PhysicsWorld::MoveBodies(float dt) {
  for (Rigidbody* body : registry_.bodies()) body->ApplyMoves();
  // Kinematic bodies are not moved here: others move their objects.
  for (Rigidbody* body : registry_.bodies())
    if (!body->isKinematic()) body->Integrate(dt, gravity);
}

void PhysicsWorld::AddToBroadphase(uint32_t index) {
  const ColliderSlot& slot = registry_[index];
  broadphase_.Add(index, slot.center() - slot.reach, slot.center() + slot.reach);
}

void PhysicsWorld::PlaceColliders(float dt) {
  const float perSecond = dt > 0.0f ? 1.0f / dt : 0.0f;
  fallingSlots_.clear();
  // Objects being destroyed still take part until they are freed; their reports are skipped.
  for (uint32_t i = 0; i < registry_.slotCount(); ++i) {
    if (!registry_.inUse(i)) continue;
    ColliderSlot& slot = registry_[i];
    registry_.FollowParent(slot);  // re-parented: it may have moved under another body
    const Placement placement = PlacementOf(slot.object->transform());
    slot.velocity = slot.placed ? (placement.position - slot.position) * perSecond : glm::vec3(0.0f);
    slot.position = placement.position;
    slot.placed = true;
    if (slot.changed || placement.rotation != slot.rotation || placement.scale != slot.scale) {
      slot.built = slot.collider->ComputeShape(placement);
      slot.offset = slot.built.center - placement.position;
      slot.reach = slot.built.Reach();
      slot.rotation = placement.rotation;
      slot.scale = placement.scale;
      slot.changed = false;
    }
    if (!slot.body || slot.body->isKinematic()) {
      AddToBroadphase(i);
      continue;
    }
    // The ground lifts a dynamic body by its lowest collider; it joins the broadphase after that.
    slot.body->lowest_ = std::min(slot.body->lowest_, slot.center().y - slot.reach.y);
    fallingSlots_.push_back(i);
  }
}

const GroundPlane* PhysicsWorld::Ground() const {
  const GroundPlane* highest = nullptr;
  for (const GroundPlane* ground : grounds_)
    if (!highest || ground->height() > highest->height()) highest = ground;
  return highest;
}

void PhysicsWorld::RestBodiesOnGround(float dt) {
  const GroundPlane* ground = Ground();
  for (Rigidbody* body : registry_.bodies()) {
    if (body->isKinematic()) continue;
    if (ground)
      body->RestOnGround(ground->height(), ground->friction, glm::length(gravity), dt);
    else
      body->grounded_ = false;
  }
  // The lift moved the colliders too: they meet what is above them in this step, and a body that
  // sinks back to the old spot has moved again.
  for (const uint32_t i : fallingSlots_) {
    ColliderSlot& slot = registry_[i];
    slot.position.y += slot.body->lift_;
    AddToBroadphase(i);
  }
}

}  // namespace engine
