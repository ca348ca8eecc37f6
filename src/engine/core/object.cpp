// Object tables: serial numbers, slots and their reuse.
#include "engine/core/object.h"

#include <algorithm>

namespace engine {

namespace {
uint32_t nextSerial = 1;  // never 0: a zeroed id names no table
}

ObjectTable::ObjectTable() : serial_(nextSerial++) {
  slots_.Add();  // slot 0, never used
  tables_.push_back(this);
}

ObjectTable::~ObjectTable() {
  std::erase(tables_, this);
}

ObjectId ObjectTable::Add(Object* object) {
  const uint32_t index = slots_.Add();
  slots_[index] = object;
  return {serial_, index, slots_.generation(index)};
}

void ObjectTable::Remove(ObjectId id) {
  if (Find(id)) slots_.Remove(id.index);
}

}  // namespace engine
