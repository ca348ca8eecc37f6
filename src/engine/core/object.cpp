// Object tables: serial numbers, slots and their reuse.
#include "engine/core/object.h"

#include <algorithm>

namespace engine {

namespace {
uint32_t nextSerial = 1;  // never 0: a zeroed id names no table
}

ObjectTable::ObjectTable() : serial_(nextSerial++) {
  tables_.push_back(this);
}

ObjectTable::~ObjectTable() {
  std::erase(tables_, this);
}

ObjectId ObjectTable::Add(Object* object) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[index].object = object;
  ++live_;
  return {serial_, index, slots_[index].generation};
}

void ObjectTable::Remove(ObjectId id) {
  if (Find(id) == nullptr) return;
  slots_[id.index].object = nullptr;
  ++slots_[id.index].generation;
  freeSlots_.push_back(id.index);
  --live_;
}

}  // namespace engine
