// The field readers of the game's data files.
#include "game/levels/DataFields.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>

#include "engine/platform/data_file.h"

namespace game::data {

namespace {

// Looks a key up in a parsed JSON object, checks the value's type and bounds, and hands back a
// plain C++ value or throws a FieldError with the dotted path of the field. Callers descend with
// ObjectField and pass the path built by Join along, so a nested error still names its full place.
// ReadDataText parses, runs the caller's callback and turns a thrown FieldError into text;
// ReadDataFile loads the file first and puts its name before that text. The field readers
// therefore belong inside such a callback.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// Gives nullptr for an absent key, and also when `parent` is not an object, since find() then
// returns end(). A key holding null is present, so it fails the type check and does not get the
// fallback.
const json* Find(const json& parent, const char* key) {
  const auto it = parent.find(key);
  return it == parent.end() ? nullptr : &*it;
}

float Checked(const json& value, const std::string& field, float low, float high) {
  if (!value.is_number()) throw FieldError{field, "expected a number"};
  const double number = value.get<double>();
  // Compared as a double before narrowing, so 1e300 is refused here and never reaches the float
  // cast. The negated form also turns NaN away.
  if (!(number >= low && number <= high))
    throw FieldError{field, fmt::format("must be from {:g} to {:g} (found {:g})", low, high, number)};
  return static_cast<float>(number);
}

}  // namespace

std::string Join(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// The result refers into `parent`, so it must not outlive the document; under ReadDataText that
// means not past the callback.
const json& ObjectField(const json& parent, const std::string& path, const char* key) {
  const json* value = Find(parent, key);
  if (!value) throw FieldError{Join(path, key), "missing"};
  if (!value->is_object()) throw FieldError{Join(path, key), "expected an object"};
  return *value;
}

float NumberField(const json& parent, const std::string& path, const char* key, float low, float high,
                  std::optional<float> fallback) {
  const json* value = Find(parent, key);
  if (!value) {
    // The fallback skips the range check, so a caller may pass one outside low..high.
    if (fallback) return *fallback;
    throw FieldError{Join(path, key), "missing"};
  }
  return Checked(*value, Join(path, key), low, high);
}

int WholeField(const json& parent, const std::string& path, const char* key, int low, int high,
               std::optional<int> fallback) {
  const json* value = Find(parent, key);
  if (!value) {
    if (fallback) return *fallback;
    throw FieldError{Join(path, key), "missing"};
  }
  const std::string field = Join(path, key);
  // The test is on the value, not the notation: 3.0 passes as 3, while 3.5 differs from its floor
  // and fails. The bounds are checked before the cast below, which is undefined for a double that
  // does not fit an int.
  if (!value->is_number() || value->get<double>() != std::floor(value->get<double>()) ||
      !(value->get<double>() >= low && value->get<double>() <= high))
    throw FieldError{field, fmt::format("expected a whole number from {} to {}", low, high)};
  return static_cast<int>(value->get<double>());
}

bool FlagField(const json& parent, const std::string& path, const char* key, bool fallback) {
  const json* value = Find(parent, key);
  if (!value) return fallback;
  if (!value->is_boolean()) throw FieldError{Join(path, key), "expected true or false"};
  return value->get<bool>();
}

std::string TextField(const json& parent, const std::string& path, const char* key, size_t maxLength,
                      std::optional<std::string> fallback) {
  const json* value = Find(parent, key);
  if (!value) {
    if (fallback) return *fallback;
    throw FieldError{Join(path, key), "missing"};
  }
  if (!value->is_string() || value->get<std::string>().empty() ||
      value->get<std::string>().size() > maxLength)
    throw FieldError{Join(path, key), fmt::format("expected a text of 1 to {} characters", maxLength)};
  return value->get<std::string>();
}

glm::vec4 ColourField(const json& parent, const std::string& path, const char* key) {
  const json* value = Find(parent, key);
  const std::string field = Join(path, key);
  if (!value) throw FieldError{field, "missing"};
  if (!value->is_array() || (value->size() != 3 && value->size() != 4))
    throw FieldError{field, "expected a colour: three or four numbers from 0 to 1"};
  // Starting from all ones makes a three-number colour opaque: [0.2, 0.4, 0.6] becomes (0.2, 0.4,
  // 0.6, 1).
  glm::vec4 colour(1.0f);
  for (size_t i = 0; i < value->size(); ++i)
    colour[static_cast<int>(i)] = Checked((*value)[i], fmt::format("{}[{}]", field, i), 0.0f, 1.0f);
  return colour;
}

glm::vec3 VectorField(const json& parent, const std::string& path, const char* key, float low, float high,
                      std::optional<glm::vec3> fallback) {
  const json* value = Find(parent, key);
  const std::string field = Join(path, key);
  if (!value) {
    if (fallback) return *fallback;
    throw FieldError{field, "missing"};
  }
  if (!value->is_array() || value->size() != 3) throw FieldError{field, "expected three numbers"};
  glm::vec3 vector(0.0f);
  for (int i = 0; i < 3; ++i)
    vector[i] = Checked((*value)[static_cast<size_t>(i)], fmt::format("{}[{}]", field, i), low, high);
  return vector;
}

bool IsName(std::string_view text) {
  if (text.empty() || text.size() > 32) return false;
  for (char c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// Only FieldError is caught, so anything else `read` throws goes on to the caller. A callback that
// throws midway may already have changed its own output, which should be used only on true.
bool ReadDataText(std::string_view text, const std::function<void(const json&)>& read, std::string* error) {
  std::optional<json> root = engine::ParseJson(text, error);
  if (!root) return false;
  try {
    if (!root->is_object()) throw FieldError{"(file)", "expected a JSON object"};
    read(*root);
    return true;
  } catch (const FieldError& e) {
    if (error) *error = e.field + ": " + e.problem;
  }
  return false;
}

bool ReadDataFile(const std::filesystem::path& file, const std::function<void(const json&)>& read,
                  std::string* error) {
  std::string text, problem;
  switch (engine::ReadDataFile(file, kMaxFileBytes, &text, &problem)) {
    case engine::DataFileStatus::kMissing:
      problem = "cannot read the file: it does not exist";
      break;
    case engine::DataFileStatus::kUnusable:
      problem = "cannot read the file: " + problem;
      break;
    case engine::DataFileStatus::kOk:
      // On failure `problem` already holds the field's text, and leaving the switch lets the
      // shared ending add the file name.
      if (ReadDataText(text, read, &problem)) return true;
      break;
  }
  if (error) *error = fmt::format("{}: {}", file.string(), problem);
  return false;
}

}  // namespace game::data
