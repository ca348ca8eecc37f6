// A reference to an engine object that knows when its target has been destroyed.
#pragma once

#include <cassert>

#include "engine/core/object.h"

namespace engine {

/// Holds an object across frames. `alive()` is false once the target is destroyed
/// (also when its scene is unloaded); a default handle is null and never alive.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}), target_(target) {}
  Handle(T& target) : Handle(&target) {}
  template <class U>
  Handle(const Handle<U>& other) : Handle(other.get()) {}

  bool alive() const { return target_ && ObjectTable::Lookup(id_) != nullptr; }
  explicit operator bool() const { return alive(); }

  /// The target, or nullptr when it is gone.
  T* get() const { return alive() ? target_ : nullptr; }
  T* operator->() const {
    assert(alive() && "handle used after its target was destroyed");
    return target_;
  }
  T& operator*() const { return *operator->(); }

  bool operator==(const Handle& other) const { return id_ == other.id_; }
  bool operator==(const T* other) const { return get() == other; }
  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
  T* target_ = nullptr;
};

}  // namespace engine
