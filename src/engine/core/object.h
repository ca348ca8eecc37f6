// Identity of every engine object: a slot index and a generation in one process-wide table.
// A handle compares its generation with the slot's to know whether its target still lives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Object;

/// Index and generation of an object's slot; a zeroed id is null.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
};

/// The table of live objects. Main thread only.
class ObjectTable {
 public:
  static ObjectId Add(Object* object);
  static void Remove(ObjectId id);
  /// The object of `id`, or nullptr when it has been removed. Inline: every handle check is one.
  static Object* Find(ObjectId id) {
    const auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  static std::size_t LiveCount();

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);  // slot 0 stays empty so that a zeroed id is null
    return slots;
  }
  static std::vector<uint32_t>& FreeSlots();
  static std::size_t& Live();
};

/// Base of game objects and components.
class Object {
 public:
  Object() : id_(ObjectTable::Add(this)) {}
  virtual ~Object() { ObjectTable::Remove(id_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

}  // namespace engine
