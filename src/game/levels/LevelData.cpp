// Level files: JSON with every field checked, and errors that name the file and the field.
#include "game/levels/LevelData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace game {

namespace {

using nlohmann::json;

constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
constexpr int kMaxDepth = 16;

// Thrown inside the reader only; LoadLevelFile turns it into the error text.
struct FieldError {
  std::string field;
  std::string problem;
};

class Reader {
 public:
  explicit Reader(const json& root) : root_(root) {}

  float Number(const json& parent, const std::string& path, const char* key,
               std::optional<float> fallback = {}) {
    const std::string field = Join(path, key);
    if (!parent.contains(key)) {
      if (fallback) return *fallback;
      throw FieldError{field, "missing"};
    }
    const json& value = parent.at(key);
    if (!value.is_number()) throw FieldError{field, "expected a number"};
    double number = value.get<double>();
    if (!std::isfinite(number) || std::abs(number) > 1e6) throw FieldError{field, "number out of range"};
    return static_cast<float>(number);
  }

  const json& Array(const json& parent, const char* key, bool required) {
    static const json empty = json::array();
    if (!parent.contains(key)) {
      if (required) throw FieldError{key, "missing"};
      return empty;
    }
    const json& value = parent.at(key);
    if (!value.is_array()) throw FieldError{key, "expected a list"};
    return value;
  }

  static const json& Object(const json& value, const std::string& field) {
    if (!value.is_object()) throw FieldError{field, "expected an object"};
    return value;
  }

 private:
  static std::string Join(const std::string& path, const char* key) {
    return path.empty() ? key : path + "." + key;
  }
  const json& root_;
};

std::string Indexed(const char* list, size_t index) {
  return fmt::format("{}[{}]", list, index);
}

void CheckAlongRoad(float z, float length, const std::string& field) {
  if (z < 0.0f || z > length)
    throw FieldError{field + ".z", fmt::format("must lie on the road (0 to {})", length)};
}

LevelData Parse(const json& root) {
  Reader read(root);
  LevelData level;
  if (!root.is_object()) throw FieldError{"(file)", "expected a JSON object"};
  if (root.contains("name")) {
    if (!root.at("name").is_string()) throw FieldError{"name", "expected a text"};
    level.name = root.at("name").get<std::string>();
  }
  level.length = read.Number(root, "", "length");
  if (level.length < 50.0f) throw FieldError{"length", "must be at least 50"};

  const json& restraint = read.Array(root, "restraint", true);
  if (restraint.size() != 2) throw FieldError{"restraint", "expected two numbers"};
  for (size_t i = 0; i < 2; ++i) {
    if (!restraint[i].is_number()) throw FieldError{Indexed("restraint", i), "expected a number"};
    level.restraint[i] = restraint[i].get<float>();
  }
  if (level.restraint[0] >= level.restraint[1])
    throw FieldError{"restraint", "left edge must be less than right edge"};

  if (!root.contains("finish")) throw FieldError{"finish", "missing"};
  const json& finish = Reader::Object(root.at("finish"), "finish");
  level.finishZ = read.Number(finish, "finish", "z");
  if (level.finishZ < 20.0f || level.finishZ > level.length)
    throw FieldError{"finish.z", fmt::format("must lie on the road (20 to {})", level.length)};

  auto items = [&](const char* key, auto add) {
    const json& list = read.Array(root, key, false);
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string field = Indexed(key, i);
      const json& entry = Reader::Object(list[i], field);
      add(entry, field);
    }
  };
  items("gas_cans", [&](const json& e, const std::string& f) {
    LevelItem can{read.Number(e, f, "x"), read.Number(e, f, "z")};
    CheckAlongRoad(can.z, level.length, f);
    level.gasCans.push_back(can);
  });
  items("targets", [&](const json& e, const std::string& f) {
    LevelItem target{read.Number(e, f, "x", 0.0f), read.Number(e, f, "z")};
    CheckAlongRoad(target.z, level.length, f);
    level.targets.push_back(target);
  });
  items("obstacles", [&](const json& e, const std::string& f) {
    LevelObstacle obstacle;
    obstacle.x = read.Number(e, f, "x");
    obstacle.z = read.Number(e, f, "z");
    CheckAlongRoad(obstacle.z, level.length, f);
    if (e.contains("size")) {
      const json& size = e.at("size");
      if (!size.is_array() || size.size() != 3) throw FieldError{f + ".size", "expected three numbers"};
      for (int axis = 0; axis < 3; ++axis) {
        if (!size[axis].is_number() || size[axis].get<float>() <= 0.0f)
          throw FieldError{fmt::format("{}.size[{}]", f, axis), "expected a positive number"};
        obstacle.size[axis] = size[axis].get<float>();
      }
    }
    level.obstacles.push_back(obstacle);
  });
  items("zombies", [&](const json& e, const std::string& f) {
    LevelZombie zombie;
    zombie.x = read.Number(e, f, "x");
    zombie.z = read.Number(e, f, "z");
    CheckAlongRoad(zombie.z, level.length, f);
    float look = read.Number(e, f, "look", 0.0f);
    if (look < 0.0f || look != std::floor(look))
      throw FieldError{f + ".look", "expected a whole number from 0"};
    zombie.look = static_cast<int>(look);
    level.zombies.push_back(zombie);
  });
  items("decoration", [&](const json& e, const std::string& f) {
    LevelDecoration decoration;
    if (!e.contains("kind") || !e.at("kind").is_string()) throw FieldError{f + ".kind", "expected a text"};
    decoration.kind = e.at("kind").get<std::string>();
    decoration.x = read.Number(e, f, "x");
    decoration.z = read.Number(e, f, "z");
    level.decoration.push_back(decoration);
  });
  return level;
}

// Deepest nesting of objects and lists, counted before parsing so that hostile input stays cheap.
int NestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"')
      inString = true;
    else if (c == '{' || c == '[')
      deepest = std::max(deepest, ++depth);
    else if (c == '}' || c == ']')
      --depth;
  }
  return deepest;
}

std::string Prefix(int levelNumber, const std::filesystem::path& file) {
  return fmt::format("level {} ({})", levelNumber, file.string());
}

}  // namespace

std::optional<LevelData> LoadLevelFile(const std::filesystem::path& file, int levelNumber,
                                       std::string* error) {
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(file, ec);
  if (ec) {
    *error = fmt::format("{}: cannot read the file: {}", Prefix(levelNumber, file), ec.message());
    return std::nullopt;
  }
  if (bytes > kMaxFileBytes) {
    *error = fmt::format("{}: the file is larger than {} bytes", Prefix(levelNumber, file), kMaxFileBytes);
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    *error = fmt::format("{}: cannot read the file", Prefix(levelNumber, file));
    return std::nullopt;
  }
  if (NestingDepth(text.str()) > kMaxDepth) {
    *error = fmt::format("{}: nested deeper than {} levels", Prefix(levelNumber, file), kMaxDepth);
    return std::nullopt;
  }
  json root;
  try {
    root = json::parse(text.str());
  } catch (const json::parse_error& e) {
    *error = fmt::format("{}: not valid JSON (near byte {})", Prefix(levelNumber, file), e.byte);
    return std::nullopt;
  } catch (const json::exception& e) {
    *error = fmt::format("{}: not valid JSON ({})", Prefix(levelNumber, file), e.what());
    return std::nullopt;
  }
  try {
    LevelData level = Parse(root);
    level.file = file;
    if (level.name.empty()) level.name = fmt::format("Level {}", levelNumber);
    return level;
  } catch (const FieldError& e) {
    *error = fmt::format("{}: {}: {}", Prefix(levelNumber, file), e.field, e.problem);
  } catch (const json::exception& e) {
    *error = fmt::format("{}: {}", Prefix(levelNumber, file), e.what());
  }
  return std::nullopt;
}

std::optional<std::vector<LevelData>> LoadLevelFolder(const std::filesystem::path& folder,
                                                      std::string* error) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  if (ec) {
    *error = fmt::format("levels ({}): cannot read the folder: {}", folder.string(), ec.message());
    return std::nullopt;
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    *error = fmt::format("levels ({}): no level files", folder.string());
    return std::nullopt;
  }
  std::vector<LevelData> levels;
  for (size_t i = 0; i < files.size(); ++i) {
    auto level = LoadLevelFile(files[i], static_cast<int>(i) + 1, error);
    if (!level) return std::nullopt;
    levels.push_back(std::move(*level));
  }
  return levels;
}

std::filesystem::path DefaultLevelFolder() {
  if (const char* dir = std::getenv("HORDE_LEVELS_DIR"); dir && *dir) return dir;
  return std::filesystem::path(HORDE_SOURCE_DIR) / "data" / "levels";
}

}  // namespace game
