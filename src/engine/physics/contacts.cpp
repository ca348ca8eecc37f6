// Contact tracking: this step's contacts merged with the last step's, and the callbacks.
#include "engine/physics/contacts.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_registry.h"
#include "engine/physics/narrow_phase.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

// The `began` of a contact found in this step that was not there in the last.
constexpr uint64_t kBeginsNow = ~uint64_t{0};

uint64_t ContactKey(uint32_t a, uint32_t b, bool trigger) {
  return (uint64_t{a} << 33) | (uint64_t{b} << 1) | (trigger ? 1u : 0u);
}

}  // namespace

bool ContactTracker::Current(const Contact& c, const ColliderRegistry& registry) {
  return registry.generation(c.a) == c.generationA && registry.generation(c.b) == c.generationB;
}

size_t ContactTracker::Count(const ColliderRegistry& registry) const {
  return static_cast<size_t>(std::count_if(contacts_.begin(), contacts_.end(),
                                           [&](const Contact& c) { return Current(c, registry); }));
}

void ContactTracker::Find(const std::vector<Broadphase::Pair>& pairs, const ColliderRegistry& registry) {
  found_.clear();
  for (const Broadphase::Pair& pair : pairs) {
    const ColliderSlot& a = registry[pair.a];
    const ColliderSlot& b = registry[pair.b];
    if (a.object == b.object) continue;
    if (a.body && a.body == b.body) continue;
    const bool trigger = a.collider->isTrigger() || b.collider->isTrigger();
    if (!trigger && !a.body && !b.body) continue;
    ContactPoint point;
    if (!narrow_phase::Overlap(a.Shape(), b.Shape(), &point)) continue;
    found_.push_back(Contact{ContactKey(pair.a, pair.b, trigger), pair.a, pair.b, registry.generation(pair.a),
                             registry.generation(pair.b), 0, trigger, point});
  }
  std::sort(found_.begin(), found_.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });
}

void ContactTracker::Update(const std::vector<Broadphase::Pair>& pairs, const ColliderRegistry& registry) {
  Find(pairs, registry);
  // Both lists are sorted by key: one walk over them tells the contacts that go on, end and begin.
  ended_.clear();
  events_.clear();
  size_t i = 0;
  for (Contact& now : found_) {
    for (; i < contacts_.size() && contacts_[i].key < now.key; ++i)
      if (Current(contacts_[i], registry)) ended_.push_back(contacts_[i]);
    const bool goesOn = i < contacts_.size() && contacts_[i].key == now.key &&
                        contacts_[i].generationA == now.generationA &&
                        contacts_[i].generationB == now.generationB;
    now.began = goesOn ? contacts_[i].began : kBeginsNow;
    if (i < contacts_.size() && contacts_[i].key == now.key) ++i;  // a collider that left goes silently
  }
  for (; i < contacts_.size(); ++i)
    if (Current(contacts_[i], registry)) ended_.push_back(contacts_[i]);

  std::sort(ended_.begin(), ended_.end(),
            [](const Contact& x, const Contact& y) { return x.began < y.began; });
  for (const Contact& c : ended_)
    AddEvent(c.trigger ? EventKind::kTriggerExit : EventKind::kCollisionExit, c);
  for (Contact& c : found_) {
    if (c.began != kBeginsNow) continue;
    c.began = begun_++;
    AddEvent(c.trigger ? EventKind::kTriggerEnter : EventKind::kCollisionEnter, c);
  }
  contacts_.swap(found_);
}

void ContactTracker::AddEvent(EventKind kind, const Contact& c) {
  events_.push_back(Event{kind, c.a, c.b, c.generationA, c.generationB, c.point});
}

// ---- Reports ----

bool ContactTracker::Live(const Event& e, const ColliderRegistry& registry) {
  const ColliderSlot& a = registry[e.a];
  const ColliderSlot& b = registry[e.b];
  return registry.generation(e.a) == e.generationA && registry.generation(e.b) == e.generationB &&
         !a.object->destroyed() && !b.object->destroyed();
}

void ContactTracker::Report(const ColliderRegistry& registry) {
  // Callbacks may register and unregister colliders; `events_` itself stays as it is, and each
  // delivery first checks that both colliders are still there.
  for (size_t i = 0; i < events_.size(); ++i) {
    const Event event = events_[i];
    Deliver(event, true, registry);
    Deliver(event, false, registry);
  }
}

void ContactTracker::Deliver(const Event& event, bool toA, const ColliderRegistry& registry) {
  if (!Live(event, registry)) return;
  const ColliderSlot& self = registry[toA ? event.a : event.b];
  const ColliderSlot& other = registry[toA ? event.b : event.a];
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
  auto velocityOf = [](Rigidbody* body, const ColliderSlot& slot) {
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
      if (!Live(event, registry)) return;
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
