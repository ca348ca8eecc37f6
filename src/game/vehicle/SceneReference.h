// Scene references that a template must provide: a missing one is a bug in the template,
// so debug builds stop with the object's name and the field.
#pragma once

#include <cassert>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/log/log.h"

namespace game {

/// Asserts (debug builds) that `present` holds; logs the object's name and what was missing.
inline void RequirePresent(bool present, const engine::Component& owner, const char* what) {
#ifndef NDEBUG
  if (!present) {
    engine::Log().critical("{}: scene reference '{}' is not set", owner.gameObject().name(), what);
    assert(!"a scene reference is missing; see the log line above");
  }
#else
  (void)present;
  (void)owner;
  (void)what;
#endif
}

template <class T>
void RequireReference(const engine::Handle<T>& handle, const engine::Component& owner, const char* field) {
  RequirePresent(handle.alive(), owner, field);
}

}  // namespace game
