// The process-wide object table.
#include "engine/core/object.h"

namespace engine {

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

std::size_t ObjectTable::LiveCount() {
  return Live();
}

}  // namespace engine
