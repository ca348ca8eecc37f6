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
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  ColliderSlot& slot = slots_[index];
  const uint32_t generation = slot.generation;
  slot = ColliderSlot{};
  slot.generation = generation;
  slot.collider = &collider;
  slot.object = &collider.gameObject();
  FindBodyOf(slot);
  return index;
}

void ColliderRegistry::Remove(uint32_t index) {
  ColliderSlot& slot = slots_[index];
  slot.collider = nullptr;
  slot.object = nullptr;
  slot.body = nullptr;
  ++slot.generation;
  freeSlots_.push_back(index);
}

void ColliderRegistry::Add(Rigidbody& body) {
  bodies_.push_back(&body);
  // It moves the colliders below it that no nearer body moves.
  const Transform& top = body.transform();
  for (ColliderSlot& slot : slots_)
    if (slot.collider && slot.object->transform().IsChildOf(top)) FindBodyOf(slot);
}

void ColliderRegistry::Remove(Rigidbody& body) {
  // Its colliders find their body again before the next use (this may run while the scene is
  // being torn down, when nothing else may be touched).
  std::erase(bodies_, &body);
  for (ColliderSlot& slot : slots_)
    if (slot.body == &body) {
      slot.body = nullptr;
      slot.bodyStale = true;
      anyBodyStale_ = true;
    }
}

void ColliderRegistry::FindBodyOf(ColliderSlot& slot) {
  const Transform& t = slot.object->transform();
  slot.body = FindBody(t, true);
  slot.parent = t.parent();
  slot.bodyStale = false;
}

Rigidbody* ColliderRegistry::BodyOf(uint32_t index) {
  if (slots_[index].bodyStale) FindBodyOf(slots_[index]);
  return slots_[index].body;
}

void ColliderRegistry::RefreshBodies() {
  if (!anyBodyStale_) return;
  anyBodyStale_ = false;
  for (ColliderSlot& slot : slots_)
    if (slot.collider && slot.bodyStale) FindBodyOf(slot);
}

}  // namespace engine
