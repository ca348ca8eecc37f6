// Persisted values through the engine's preferences store.
#include "game/core/AData.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>
#include <vector>

#include "engine/core/engine.h"
#include "engine/prefs/preferences.h"

namespace game::A {

namespace {

// Reads and writes the persisted values in the engine's preferences store, under the names given
// by DataKey. The type of a key's entry in DataDefaults decides the storage kind for both
// directions: a bool is kept as the integer 0 or 1 and a vector as text. ReadData and SetData
// therefore have to handle the same set of types.
engine::Preferences& Store() {
  return engine::Engine::Current().prefs();
}

// Parses a decimal number with blanks around it; false when the piece is not exactly a number.
bool ParseNumber(std::string_view piece, float& out) {
  size_t begin = piece.find_first_not_of(" \t");
  size_t end = piece.find_last_not_of(" \t");
  if (begin == std::string_view::npos) return false;
  std::string text(piece.substr(begin, end - begin + 1));
  char* stop = nullptr;
  out = std::strtof(text.c_str(), &stop);
  // strtof stops at the first character it cannot use, so "1.5x" is rejected because the end is
  // not reached.
  return stop == text.c_str() + text.size();
}

}  // namespace

DataValue ReadData(Data key) {
  const DataValue& fallback = DataDefaults().at(key);
  const std::string name(DataKey(key));
  engine::Preferences& store = Store();
  if (auto* i = std::get_if<int>(&fallback)) return store.GetInt(name, *i);
  if (auto* f = std::get_if<float>(&fallback)) return store.GetFloat(name, *f);
  // Only a stored 1 reads as true; other integers give false.
  if (auto* b = std::get_if<bool>(&fallback)) return store.GetInt(name, *b ? 1 : 0) == 1;
  if (auto* s = std::get_if<std::string>(&fallback)) return store.GetString(name, *s);
  // The default goes through the text form too, so it comes back rounded to two decimals.
  return String2Vector3(store.GetString(name, Vector3ToString(std::get<glm::vec3>(fallback))));
}

void SetData(Data key, const DataValue& value) {
  auto found = DataDefaults().find(key);
  // The type must match exactly, with no conversion: an int 15 given for CarSpeed, whose default
  // is a float, writes nothing.
  if (found == DataDefaults().end() || found->second.index() != value.index()) return;
  const std::string name(DataKey(key));
  engine::Preferences& store = Store();
  if (auto* i = std::get_if<int>(&value)) store.SetInt(name, *i);
  if (auto* f = std::get_if<float>(&value)) store.SetFloat(name, *f);
  if (auto* b = std::get_if<bool>(&value)) store.SetInt(name, *b ? 1 : 0);
  if (auto* s = std::get_if<std::string>(&value)) store.SetString(name, *s);
  if (auto* v = std::get_if<glm::vec3>(&value)) store.SetString(name, Vector3ToString(*v));
}

std::string Vector3ToString(glm::vec3 v) {
  return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

glm::vec3 String2Vector3(std::string_view strVec) {
  // Brackets are removed only as a pair; a single one stays in its piece and makes the number
  // parse fail.
  if (strVec.size() >= 2 && strVec.front() == '(' && strVec.back() == ')')
    strVec = strVec.substr(1, strVec.size() - 2);
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (;;) {
    size_t comma = strVec.find(',', start);
    // The last piece runs to the end of the text. Empty pieces are kept, so "1,,3" has three and
    // fails on the second.
    pieces.push_back(
        strVec.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  glm::vec3 result(0.0f);
  // Fewer than three pieces give the zero vector; pieces after the third are ignored.
  if (pieces.size() < 3) return glm::vec3(0.0f);
  // One bad piece discards the axes already read, so a partly filled vector is not returned.
  for (int axis = 0; axis < 3; ++axis)
    if (!ParseNumber(pieces[axis], result[axis])) return glm::vec3(0.0f);
  return result;
}

}  // namespace game::A
