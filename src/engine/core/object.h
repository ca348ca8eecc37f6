// Identity of every engine object: a slot index and a generation in its engine's object table.
// A handle compares its generation with the slot's to know whether its target still lives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/slot_map.h"

namespace engine {

class Object;

/// The table, slot and generation of an object; a zeroed id is null.
struct ObjectId {
  uint32_t table = 0;  // the serial number of the table
  uint32_t index = 0;
  uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
};

/// The live objects of one engine. Main thread only. A handle reaches the table through its
/// serial number among the tables alive now, so that a handle kept past its engine reads as
/// dead instead of reading freed memory.
class ObjectTable {
 public:
  ObjectTable();
  ~ObjectTable();
  ObjectTable(const ObjectTable&) = delete;
  ObjectTable& operator=(const ObjectTable&) = delete;

  ObjectId Add(Object* object);
  void Remove(ObjectId id);
  /// The object of `id`, or nullptr when it has been removed.
  Object* Find(ObjectId id) const {
    if (id.table != serial_ || id.index == 0 || !slots_.inUse(id.index)) return nullptr;
    return slots_.generation(id.index) == id.generation ? slots_[id.index] : nullptr;
  }
  /// Live objects (slot 0, which stays empty, does not count).
  std::size_t liveCount() const { return slots_.liveCount() - 1; }

  /// The object of `id` in the live table that holds it; nullptr when it or its table is gone.
  /// Inline: every handle check is one.
  static Object* Lookup(ObjectId id) {
    for (const ObjectTable* table : tables_)
      if (table->serial_ == id.table) return table->Find(id);
    return nullptr;
  }

 private:
  /// The tables alive now: one for each engine (tests may run two at a time).
  static inline std::vector<ObjectTable*> tables_;

  uint32_t serial_;
  SlotMap<Object*> slots_;  // slot 0 stays empty so that a zeroed id is null
};

/// Base of game objects and components. An object gets its id when its scene takes it.
class Object {
 public:
  Object() = default;
  virtual ~Object() {
    if (table_) table_->Remove(id_);
  }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }

 private:
  friend class GameObject;
  friend class Scene;

  void Register(ObjectTable& table) {
    table_ = &table;
    id_ = table.Add(this);
  }

  ObjectTable* table_ = nullptr;
  ObjectId id_;
};

}  // namespace engine
