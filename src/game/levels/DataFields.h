// Reading the fields of a JSON data file (themes, kinds) with each value's type and range checked,
// and errors that name the field by its path ("themes.desert.curb: missing").
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::data {

using nlohmann::json;

/// Thrown by the readers below; ReadDataFile turns it into the error text.
struct FieldError {
  std::string field;
  std::string problem;
};

/// "a.b" from "a" and "b"; just "b" when `path` is empty.
std::string Join(const std::string& path, std::string_view key);

/// The object at `key` of `parent`; missing or not an object is a FieldError.
const json& ObjectField(const json& parent, const std::string& path, const char* key);
/// A number within low..high; `fallback` when the key is absent (without one it is missing).
float NumberField(const json& parent, const std::string& path, const char* key, float low, float high,
                  std::optional<float> fallback = {});
/// A whole number within low..high.
int WholeField(const json& parent, const std::string& path, const char* key, int low, int high,
               std::optional<int> fallback = {});
bool FlagField(const json& parent, const std::string& path, const char* key, bool fallback);
/// A text of 1 to `maxLength` characters.
std::string TextField(const json& parent, const std::string& path, const char* key, size_t maxLength,
                      std::optional<std::string> fallback = {});
/// A colour: three numbers (red, green, blue) or four (with alpha), each from 0 to 1.
glm::vec4 ColourField(const json& parent, const std::string& path, const char* key);
/// Three numbers, each within low..high.
glm::vec3 VectorField(const json& parent, const std::string& path, const char* key, float low, float high,
                      std::optional<glm::vec3> fallback = {});
/// An identifier for names in data: 1 to 32 lower-case letters, digits and underscores.
bool IsName(std::string_view text);

/// Reads `file` (a regular file of at most 1 MiB, parsed with the nesting limit) and hands its
/// JSON to `read`. Any problem gives false with `error` naming the file and the field:
/// "data/themes.json: themes.desert.curb: missing".
bool ReadDataFile(const std::filesystem::path& file, const std::function<void(const json&)>& read,
                  std::string* error);
/// The same for a text that has no file; `error` names only the field.
bool ReadDataText(std::string_view text, const std::function<void(const json&)>& read, std::string* error);

}  // namespace game::data
