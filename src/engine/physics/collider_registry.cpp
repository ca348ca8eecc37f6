// The registry: slots for colliders, the list of bodies, and which body moves which collider.
#include "engine/physics/collider_registry.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Rigidbody* ColliderRegistry::FindBody(const Transform& transform, bool registeredOnly) {
  for (const Transform* t = &transform; t; t = t->parent())
    for (const auto& component : t->gameObject().components())
      if (auto* body = dynamic_cast<Rigidbody*>(component.get()))
        if (registeredOnly ? body->registered() : body->enabled()) return body;
  return nullptr;
}

uint32_t ColliderRegistry::Add(Collider& collider) {
  const uint32_t index = slots_.Add();
  ColliderSlot& slot = slots_[index];
  slot.collider = &collider;
  slot.object = &collider.gameObject();
  FindBodyOf(slot);
  return index;
}

void ColliderRegistry::Remove(uint32_t index) {
  ColliderSlot& slot = slots_[index];
  SetBody(slot, nullptr);
  slots_.Remove(index);
}

void ColliderRegistry::SetBody(ColliderSlot& slot, Rigidbody* body) {
  if (slot.body) --slot.body->colliders_;
  slot.body = body;
  if (body) ++body->colliders_;
}

void ColliderRegistry::Add(Rigidbody& body) {
  bodies_.push_back(&body);
  newBodies_.push_back(&body);
}

void ColliderRegistry::FindBodiesBelow(const Transform& t) {
  for (const auto& component : t.gameObject().components())
    if (auto* collider = dynamic_cast<Collider*>(component.get()); collider && collider->registered())
      FindBodyOf(slots_[collider->slot_]);
  for (const Transform* child : t.children()) FindBodiesBelow(*child);
}

void ColliderRegistry::Remove(Rigidbody& body) {
  // Its colliders find their body again before the next use (this may run while the scene is
  // being torn down, when nothing else may be touched).
  std::erase(bodies_, &body);
  std::erase(newBodies_, &body);
  if (body.colliders_ == 0) return;
  for (uint32_t i = 0; i < slots_.slotCount(); ++i)
    if (slots_.inUse(i) && slots_[i].body == &body) {
      SetBody(slots_[i], nullptr);
      slots_[i].bodyStale = true;
      anyBodyStale_ = true;
    }
}

void ColliderRegistry::FindBodyOf(ColliderSlot& slot) {
  const Transform& t = slot.object->transform();
  SetBody(slot, FindBody(t, true));
  slot.parent = t.parent();
  slot.bodyStale = false;
}

Rigidbody* ColliderRegistry::BodyOf(uint32_t index) {
  RefreshBodies();
  return slots_[index].body;
}

void ColliderRegistry::RefreshBodies() {
  // A body that came moves the colliders of its object and below that no nearer body moves.
  for (Rigidbody* body : newBodies_) FindBodiesBelow(body->transform());
  newBodies_.clear();
  if (!anyBodyStale_) return;
  anyBodyStale_ = false;
  for (uint32_t i = 0; i < slots_.slotCount(); ++i)
    if (slots_.inUse(i) && slots_[i].bodyStale) FindBodyOf(slots_[i]);
}

}  // namespace engine
