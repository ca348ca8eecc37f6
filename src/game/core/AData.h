// Typed reads and writes of the persisted values, and the vector text form of the store.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <type_traits>

#include "game/core/Data.h"

namespace game::A {

/// Reads the value of `key` as its default's type, falling back to the default.
/// Asking for another type yields a value-initialised T.
DataValue ReadData(Data key);

template <class T>
T GetData(Data key) {
  DataValue value = ReadData(key);
  if (const T* typed = std::get_if<T>(&value)) return *typed;
  return T{};
}

/// Writes `value` with the storage kind of the key's default; a value of another type is ignored.
void SetData(Data key, const DataValue& value);

/// "(x, y, z)" with two decimals each.
std::string Vector3ToString(glm::vec3 v);
/// Reads "(x, y, z)" or "x,y,z"; text that is not three numbers gives the zero vector.
glm::vec3 String2Vector3(std::string_view strVec);

}  // namespace game::A
