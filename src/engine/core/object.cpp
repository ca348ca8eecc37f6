// The process-wide object table.
#include "engine/core/object.h"

namespace engine {

std::vector<ObjectTable::Slot>& ObjectTable::Slots() {
  static std::vector<Slot> slots(1);  // slot 0 stays empty so that a zeroed id is null
  return slots;
}

std::vector<uint32_t>& ObjectTable::FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}

std::size_t& ObjectTable::Live() {
  static std::size_t live = 0;
  return live;
}

ObjectId ObjectTable::Add(Object* object) {
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[index].object = object;
  ++Live();
  return {index, slots[index].generation};
}

void ObjectTable::Remove(ObjectId id) {
  auto& slots = Slots();
  if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
  slots[id.index].object = nullptr;
  ++slots[id.index].generation;
  FreeSlots().push_back(id.index);
  --Live();
}

Object* ObjectTable::Find(ObjectId id) {
  auto& slots = Slots();
  if (id.index == 0 || id.index >= slots.size()) return nullptr;
  const Slot& slot = slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t ObjectTable::LiveCount() {
  return Live();
}

}  // namespace engine
