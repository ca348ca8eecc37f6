// References that a template must provide: a missing one is a bug in the template, so debug
// builds stop with the object's name and the field.
#pragma once

#include <cassert>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/log/log.h"

namespace engine {

/// Asserts (debug builds) that `present` holds; logs the object's name and what was missing.
inline void RequirePresent(bool present, const Component& owner, const char* what) {
#ifndef NDEBUG
  if (!present) {
    Log().critical("{}: scene reference '{}' is not set", owner.gameObject().name(), what);
    assert(!"a scene reference is missing; see the log line above");
  }
#else
  (void)present;
  (void)owner;
  (void)what;
#endif
}

template <class T>
void RequireReference(const Handle<T>& handle, const Component& owner, const char* field) {
  RequirePresent(handle.alive(), owner, field);
}

}  // namespace engine
