// The physics step: registration, body movement, contact finding and reporting.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/ground_plane.h"
#include "engine/physics/narrow_phase.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

// The pairs come in grid order and their slots and volumes from anywhere in memory: those of a
// pair this far ahead are asked for while the current one is tested.
constexpr size_t kPairsAhead = 6;

uint64_t ContactKey(uint32_t a, uint32_t b, bool trigger) {
  return (uint64_t{a} << 33) | (uint64_t{b} << 1) | (trigger ? 1u : 0u);
}

uint64_t Mix(uint64_t key) {
  key ^= key >> 33;
  key *= 0xff51afd7ed558ccdULL;
  key ^= key >> 33;
  return key;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {}

PhysicsWorld::~PhysicsWorld() {
  // Whatever is still registered outlives the world only during engine teardown.
  for (Slot& slot : slots_)
    if (slot.collider) slot.collider->world_ = nullptr;
  for (Rigidbody* body : kinematicBodies_) body->world_ = nullptr;
  for (Rigidbody* body : dynamicBodies_) body->world_ = nullptr;
  for (GroundPlane* ground : grounds_) ground->world_ = nullptr;
}

// ---- Registration ----

Rigidbody* PhysicsWorld::FindBody(const Transform& transform, bool registeredOnly) {
  for (const Transform* t = &transform; t; t = t->parent())
    for (const auto& component : t->gameObject().components())
      if (auto* body = dynamic_cast<Rigidbody*>(component.get()))
        if (registeredOnly ? body->registered() : body->enabled()) return body;
  return nullptr;
}

void PhysicsWorld::Register(Collider& collider) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
    shapes_.emplace_back();
    occupied_.push_back(0);
  }
  occupied_[index] = 1;
  Slot& slot = slots_[index];
  const uint32_t generation = slot.generation;
  slot = Slot{};
  slot.generation = generation;
  slot.collider = &collider;
  slot.object = &collider.gameObject();
  slot.parent = collider.transform().parent();
  SetBody(slot, FindBody(collider.transform(), true));
  slot.trigger = collider.isTrigger();
  collider.world_ = this;
  collider.slot_ = index;
}

void PhysicsWorld::Unregister(Collider& collider) {
  // Its contacts and queued reports no longer match the slot's generation: they are dropped
  // without a report.
  const uint32_t index = collider.slot_;
  Slot& slot = slots_[index];
  if (slot.resting) restingDirty_ = true;
  slot.collider = nullptr;
  slot.object = nullptr;
  slot.body = nullptr;
  slot.resting = false;
  ++slot.generation;
  occupied_[index] = 0;
  freeSlots_.push_back(index);
  collider.world_ = nullptr;
}

void PhysicsWorld::ColliderChanged(const Collider& collider) {
  Slot& slot = slots_[collider.slot_];
  slot.fresh = true;
  slot.trigger = collider.isTrigger();
}

void PhysicsWorld::Register(Rigidbody& body) {
  body.world_ = this;
  List(body);
  if (body.hasMovePosition_ || body.hasMoveRotation_) MovePending(body);
  bodiesDirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& body) {
  Unlist(body);
  if (body.movePending_) {
    pendingMoves_.erase(std::find(pendingMoves_.begin(), pendingMoves_.end(), &body));
    body.movePending_ = false;
  }
  // Colliders still pointing here are found again before the next use (this may run while the
  // scene is being torn down, when nothing else may be touched).
  body.world_ = nullptr;
  bodiesDirty_ = true;
}

void PhysicsWorld::Register(GroundPlane& ground) {
  ground.world_ = this;
  grounds_.push_back(&ground);
}

void PhysicsWorld::Unregister(GroundPlane& ground) {
  std::erase(grounds_, &ground);
  ground.world_ = nullptr;
}

const GroundPlane* PhysicsWorld::Ground() const {
  const GroundPlane* highest = nullptr;
  for (const GroundPlane* ground : grounds_)
    if (!highest || ground->height() > highest->height()) highest = ground;
  return highest;
}

void PhysicsWorld::List(Rigidbody& body) {
  auto& list = body.isKinematic() ? kinematicBodies_ : dynamicBodies_;
  body.index_ = static_cast<uint32_t>(list.size());
  list.push_back(&body);
}

void PhysicsWorld::Unlist(Rigidbody& body) {
  auto& list = body.isKinematic() ? kinematicBodies_ : dynamicBodies_;
  Rigidbody* last = list.back();
  list[body.index_] = last;
  last->index_ = body.index_;
  list.pop_back();
}

void PhysicsWorld::ChangeKind(Rigidbody& body, bool kinematic) {
  Unlist(body);
  body.kinematic_ = kinematic;
  List(body);
  kindsChanged_ = true;
}

void PhysicsWorld::MovePending(Rigidbody& body) {
  if (body.movePending_) return;
  body.movePending_ = true;
  pendingMoves_.push_back(&body);
}

void PhysicsWorld::SetBody(Slot& slot, Rigidbody* body) {
  if (body != slot.body) slot.fresh = true;
  slot.body = body;
  slot.bodyDynamic = body && !body->isKinematic();
}

Rigidbody* PhysicsWorld::BodyOf(const Collider& collider) {
  if (bodiesDirty_) ResolveBodies();
  return slots_[collider.slot_].body;
}

void PhysicsWorld::ResolveBodies() {
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    if (!occupied_[i]) continue;
    Slot& slot = slots_[i];
    const Transform& t = slot.object->transform();
    SetBody(slot, FindBody(t, true));
    slot.parent = t.parent();
  }
  bodiesDirty_ = false;
  kindsChanged_ = false;
}

void PhysicsWorld::RefreshBodyKinds() {
  for (Slot& slot : slots_)
    if (slot.body) slot.bodyDynamic = !slot.body->isKinematic();
  kindsChanged_ = false;
}

bool PhysicsWorld::Current(const Contact& c) const {
  return slots_[c.a].generation == c.generationA && slots_[c.b].generation == c.generationB;
}

size_t PhysicsWorld::contactCount() const {
  return static_cast<size_t>(
      std::count_if(contacts_.begin(), contacts_.end(), [this](const Contact& c) { return Current(c); }));
}

// ---- The step ----

void PhysicsWorld::FixedStep() {
  const float dt = engine_.time().fixedDeltaTime();
  if (bodiesDirty_)
    ResolveBodies();
  else if (kindsChanged_)
    RefreshBodyKinds();
  for (Rigidbody* body : pendingMoves_) body->ApplyMoves();
  pendingMoves_.clear();
  // Kinematic bodies are not moved here: others move their objects.
  for (Rigidbody* body : dynamicBodies_) body->Integrate(dt, gravity);
  broadphase_.ClearMoving();
  UpdateShapes(dt);
  RestBodiesOnGround(dt);
  FillBroadphase();
  FindContacts();
  UpdateContacts();
  Report();
}

void PhysicsWorld::UpdateShapes(float dt) {
  const float perSecond = dt > 0.0f ? 1.0f / dt : 0.0f;
  // Objects being destroyed still take part until they are freed; their reports are skipped.
  bodySlots_.clear();
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    if (!occupied_[i]) continue;  // a long level leaves many free slots: skip them without a load
    Slot& slot = slots_[i];
    const Transform& t = slot.object->transform();
    if (t.parent() != slot.parent) {
      // Re-parented: it may have moved under another body.
      slot.parent = t.parent();
      SetBody(slot, FindBody(t, true));
      slot.fresh = true;
    }
    const Placement placement = PlacementOf(t);
    if (slot.fresh || placement.rotation != slot.placement.rotation ||
        placement.scale != slot.placement.scale) {
      slot.velocity =
          slot.fresh ? glm::vec3(0.0f) : (placement.position - slot.placement.position) * perSecond;
      WorldShape& shape = shapes_[i];
      shape = slot.collider->ComputeShape(placement);
      slot.offset = shape.center - placement.position;
      slot.reach = shape.Reach();
      slot.placement = placement;
      slot.fresh = false;
      slot.stillSteps = 0;
    } else if (placement.position != slot.placement.position) {
      // Moved without turning (the usual case): only the centre changes.
      slot.velocity = (placement.position - slot.placement.position) * perSecond;
      slot.placement.position = placement.position;
      slot.stillSteps = 0;
    } else {
      slot.velocity = glm::vec3(0.0f);
      if (slot.stillSteps < kRestSteps) ++slot.stillSteps;
    }
    const bool resting = !slot.body && slot.stillSteps >= kRestSteps;
    if (resting != slot.resting) {
      slot.resting = resting;
      restingDirty_ = true;
    }
    if (resting) continue;
    const Box box = BoxOf(slot);
    if (slot.bodyDynamic) {
      // Added once the ground has lifted the body.
      slot.body->lowest_ = std::min(slot.body->lowest_, box.min.y);
      bodySlots_.push_back(i);
    } else {
      broadphase_.AddMoving(i, box.min, box.max);
    }
  }
}

PhysicsWorld::Box PhysicsWorld::BoxOf(const Slot& slot) {
  const glm::vec3 center = slot.placement.position + slot.offset;
  return {center - slot.reach, center + slot.reach};
}

WorldShape PhysicsWorld::ShapeOf(uint32_t slot) const {
  WorldShape shape = shapes_[slot];
  shape.MoveTo(slots_[slot].placement.position + slots_[slot].offset);
  return shape;
}

void PhysicsWorld::RestBodiesOnGround(float dt) {
  const GroundPlane* ground = Ground();
  for (Rigidbody* body : dynamicBodies_) {
    if (ground)
      body->RestOnGround(ground->height(), ground->friction, glm::length(gravity), dt);
    else
      body->grounded_ = false;
  }
  for (uint32_t i : bodySlots_) {
    Slot& slot = slots_[i];
    // The lift moved the object: a body that sinks back to the old spot has moved again.
    slot.placement.position.y += slot.body->lift_;
  }
}

void PhysicsWorld::FillBroadphase() {
  for (uint32_t i : bodySlots_) {
    const Box box = BoxOf(slots_[i]);
    broadphase_.AddMoving(i, box.min, box.max);
  }
  if (!restingDirty_) return;
  broadphase_.ClearResting();
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    if (!occupied_[i] || !slots_[i].resting) continue;
    const Box box = BoxOf(slots_[i]);
    broadphase_.AddResting(i, box.min, box.max);
  }
  restingDirty_ = false;
}

void PhysicsWorld::IndexContacts() {
  size_t capacity = 16;
  while (capacity < 2 * contacts_.size()) capacity *= 2;
  contactIndex_.assign(capacity, -1);
  const uint64_t mask = capacity - 1;
  for (size_t i = 0; i < contacts_.size(); ++i) {
    uint64_t h = Mix(contacts_[i].key) & mask;
    while (contactIndex_[h] >= 0) h = (h + 1) & mask;
    contactIndex_[h] = static_cast<int32_t>(i);
  }
}

int32_t PhysicsWorld::FindContact(uint64_t key) const {
  const uint64_t mask = contactIndex_.size() - 1;
  for (uint64_t h = Mix(key) & mask;; h = (h + 1) & mask) {
    const int32_t i = contactIndex_[h];
    if (i < 0 || contacts_[i].key == key) return i;
  }
}

void PhysicsWorld::Prefetch(const Broadphase::Pair& pair) const {
  // The head of the slot up to the placement's position (what the filter and the volume's centre
  // read), and the volume, which spans two cache lines.
  for (const uint32_t i : {pair.a, pair.b}) {
    __builtin_prefetch(&slots_[i]);
    __builtin_prefetch(&slots_[i].placement.position);
    const char* shape = reinterpret_cast<const char*>(&shapes_[i]);
    __builtin_prefetch(shape);
    __builtin_prefetch(shape + 64);
  }
}

void PhysicsWorld::FindContacts() {
  pairs_.clear();
  broadphase_.FindPairs(pairs_);

  ++step_;
  IndexContacts();
  begun_.clear();
  for (size_t k = 0; k < pairs_.size(); ++k) {
    const Broadphase::Pair& pair = pairs_[k];
    if (k + kPairsAhead < pairs_.size()) Prefetch(pairs_[k + kPairsAhead]);
    const Slot& a = slots_[pair.a];
    const Slot& b = slots_[pair.b];
    if (a.object == b.object) continue;
    if (a.body && a.body == b.body) continue;
    const bool trigger = a.trigger || b.trigger;
    if (!trigger && !a.body && !b.body) continue;
    ContactPoint point;
    if (!narrow_phase::Overlap(ShapeOf(pair.a), ShapeOf(pair.b), &point)) continue;
    const uint64_t key = ContactKey(pair.a, pair.b, trigger);
    const int32_t known = FindContact(key);
    if (known >= 0 && Current(contacts_[known])) {
      contacts_[known].seen = step_;
      contacts_[known].point = point;
    } else {
      begun_.push_back(Contact{key, pair.a, pair.b, a.generation, b.generation, step_, trigger, point});
    }
  }
  // Two resting colliders were not compared again: their contact still holds.
  if (broadphase_.restingCount() == 0) return;
  for (Contact& c : contacts_)
    if (Current(c) && slots_[c.a].resting && slots_[c.b].resting) c.seen = step_;
}

void PhysicsWorld::AddEvent(EventKind kind, const Contact& c) {
  events_.push_back(Event{kind, c.a, c.b, c.generationA, c.generationB, c.point});
}

void PhysicsWorld::UpdateContacts() {
  // Ends first, in the order the contacts began; then the new ones by slot (the broadphase
  // finds them in an order that also depends on unrelated colliders).
  events_.clear();
  std::sort(begun_.begin(), begun_.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });
  size_t kept = 0;
  for (const Contact& c : contacts_) {
    if (c.seen == step_) {
      contacts_[kept++] = c;
    } else if (Current(c)) {
      // A side that was unregistered leaves silently; one being destroyed is skipped later.
      AddEvent(c.trigger ? EventKind::kTriggerExit : EventKind::kCollisionExit, c);
    }
  }
  contacts_.resize(kept);
  for (const Contact& c : begun_) {
    AddEvent(c.trigger ? EventKind::kTriggerEnter : EventKind::kCollisionEnter, c);
    contacts_.push_back(c);
  }
}

// ---- Reports ----

bool PhysicsWorld::Live(const Event& e) const {
  const Slot& a = slots_[e.a];
  const Slot& b = slots_[e.b];
  return a.generation == e.generationA && b.generation == e.generationB && !a.object->destroyed() &&
         !b.object->destroyed();
}

void PhysicsWorld::Report() {
  // Callbacks may register and unregister colliders; `events_` itself stays as it is, and
  // each delivery first checks that both colliders are still there.
  for (size_t i = 0; i < events_.size(); ++i) {
    const Event event = events_[i];
    Deliver(event, true);
    Deliver(event, false);
  }
}

void PhysicsWorld::Deliver(const Event& event, bool toA) {
  if (!Live(event)) return;
  const Slot& self = slots_[toA ? event.a : event.b];
  const Slot& other = slots_[toA ? event.b : event.a];
  Collider& otherCollider = *other.collider;
  // A body disabled by an earlier callback of this step no longer counts.
  Rigidbody* selfBody = self.body && self.body->registered() ? self.body : nullptr;
  Rigidbody* otherBody = other.body && other.body->registered() ? other.body : nullptr;
  // Only objects with a component that overrides a contact callback are called.
  GameObject* receivers[2] = {self.object->hearsContacts() ? self.object : nullptr, nullptr};
  if (selfBody && &selfBody->gameObject() != self.object && selfBody->gameObject().hearsContacts())
    receivers[1] = &selfBody->gameObject();
  if (!receivers[0] && !receivers[1]) return;

  Collision collision;
  collision.collider = &otherCollider;
  collision.rigidbody = otherBody;
  collision.gameObject = otherBody ? &otherBody->gameObject() : other.object;
  // Dynamic bodies have a velocity; kinematic ones are measured by how far they moved.
  auto velocityOf = [](Rigidbody* body, const Slot& slot) {
    if (!body) return glm::vec3(0.0f);
    return body->isKinematic() ? slot.velocity : body->velocity;
  };
  collision.relativeVelocity = velocityOf(selfBody, self) - velocityOf(otherBody, other);
  collision.contact = event.point;
  if (!toA) collision.contact.normal = -collision.contact.normal;

  // `self` and `other` may move from here on: callbacks can add colliders.
  for (GameObject* receiver : receivers) {
    if (!receiver) continue;
    // Index walk: a callback may add components to this object.
    for (size_t k = 0; k < receiver->components().size(); ++k) {
      if (!Live(event)) return;
      Component& component = *receiver->components()[k];
      switch (event.kind) {
        case EventKind::kTriggerEnter:
          component.OnTriggerEnter(otherCollider);
          break;
        case EventKind::kTriggerExit:
          component.OnTriggerExit(otherCollider);
          break;
        case EventKind::kCollisionEnter:
          component.OnCollisionEnter(collision);
          break;
        case EventKind::kCollisionExit:
          component.OnCollisionExit(collision);
          break;
      }
    }
  }
}

}  // namespace engine
