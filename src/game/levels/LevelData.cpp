// Level files: JSON read with every field's type checked, then every value checked against the
// level limits, with errors that name the file and the field.
#include "game/levels/LevelData.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "engine/platform/asset_folder.h"
#include "engine/platform/data_file.h"
#include "game/levels/DataFields.h"

namespace game {

namespace {

using nlohmann::json;
namespace limits = level_limits;

// Thrown inside the reader and the checks only; the public functions turn it into the error text.
struct FieldError {
  // Path of the faulty field from the root of the file, such as "zombies[4].x". The public
  // functions put ": " between it and `problem`.
  std::string field;
  std::string problem;
};

// An empty path stands for the root of the file, so "length" stays "length", while "zombies[4]"
// and "x" give "zombies[4].x".
std::string Join(const std::string& path, const char* key) {
  return path.empty() ? key : path + "." + key;
}

// Counts from 0, as JSON arrays do: the third gas can is "gas_cans[2]".
std::string Indexed(const std::string& list, size_t index) {
  return fmt::format("{}[{}]", list, index);
}

/// A JSON number as a float; one too large for a float becomes an infinity, which the checks refuse.
float ToFloat(double number) {
  // Tested before the cast, because converting a double outside the float range is undefined
  // behaviour.
  if (std::fabs(number) > FLT_MAX) return number > 0 ? INFINITY : -INFINITY;
  return static_cast<float>(number);
}

// ---- Reading: the shape and the types of the file.

float Number(const json& parent, const std::string& path, const char* key,
             std::optional<float> fallback = {}) {
  const std::string field = Join(path, key);
  if (!parent.contains(key)) {
    // The fallback serves an absent key only; a key that is there with null or a text still fails
    // below as not a number.
    if (fallback) return *fallback;
    throw FieldError{field, "missing"};
  }
  const json& value = parent.at(key);
  if (!value.is_number()) throw FieldError{field, "expected a number"};
  return ToFloat(value.get<double>());
}

// Looks up lists at the root only, so the bare key is the whole field path. The result is a
// reference into `parent`, or to a static empty array that outlives the call, and callers may
// therefore hold it while `parent` lives.
const json& List(const json& parent, const char* key, bool required) {
  static const json empty = json::array();
  if (!parent.contains(key)) {
    if (required) throw FieldError{key, "missing"};
    return empty;
  }
  const json& value = parent.at(key);
  if (!value.is_array()) throw FieldError{key, "expected a list"};
  return value;
}

// Hands its argument back, so that a caller can check a value and use it in one expression.
const json& Object(const json& value, const std::string& field) {
  if (!value.is_object()) throw FieldError{field, "expected an object"};
  return value;
}

/// A name of the data files: lower-case letters, digits and _, at most 32.
constexpr const char* kNotAName = "expected a name: lower-case letters, digits and _";

// A null `fallback` makes the name required. A fallback is returned as it stands; only a name from
// the file goes through data::IsName.
std::string Name(const json& parent, const std::string& path, const char* key, const char* fallback) {
  const std::string field = Join(path, key);
  if (!parent.contains(key)) {
    if (fallback) return fallback;
    throw FieldError{field, "expected a text"};
  }
  const json& value = parent.at(key);
  if (!value.is_string()) throw FieldError{field, "expected a text"};
  const std::string name = value.get<std::string>();
  if (!data::IsName(name)) throw FieldError{field, kNotAName};
  return name;
}

// Shared by Read and Check, so that a bad look gets the same message whether it comes from a file
// or from a level built in memory.
std::string LookRange() {
  return fmt::format("expected a whole number from 0 to {}", limits::kMaxLook);
}

/// Calls `add(entry, field)` for each object of the optional list `key`.
template <class Add>
void ForEachEntry(const json& root, const char* key, Add add) {
  // An absent list comes back empty, so the loop does nothing and a level may leave out any list
  // read this way.
  const json& list = List(root, key, false);
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string field = Indexed(key, i);
    add(Object(list[i], field), field);
  }
}

// Stops at the first field of the wrong shape or type. Ranges are left to Check, except for a
// zombie's look, which must be proved whole and small before it can become an int.
LevelData Read(const json& root) {
  LevelData level;
  // Must come first: `contains` is false for anything but an object, so a file holding just []
  // would otherwise be reported as lacking its length.
  if (!root.is_object()) throw FieldError{"(file)", "expected a JSON object"};
  if (root.contains("name")) {
    if (!root.at("name").is_string()) throw FieldError{"name", "expected a text"};
    level.name = root.at("name").get<std::string>();
  }
  level.theme = Name(root, "", "theme", kDefaultTheme);
  level.length = Number(root, "", "length");

  // The left edge, then the right edge; Check relies on this order.
  const json& restraint = List(root, "restraint", true);
  if (restraint.size() != 2) throw FieldError{"restraint", "expected two numbers"};
  for (size_t i = 0; i < 2; ++i) {
    if (!restraint[i].is_number()) throw FieldError{Indexed("restraint", i), "expected a number"};
    level.restraint[i] = ToFloat(restraint[i].get<double>());
  }

  if (!root.contains("finish")) throw FieldError{"finish", "missing"};
  // Testing for an object first makes "finish": 120 fail as "finish: expected an object" rather
  // than as a missing "finish.z".
  level.finishZ = Number(Object(root.at("finish"), "finish"), "finish", "z");

  // Braces evaluate from left to right, so when both fields are bad the error names x.
  ForEachEntry(root, "gas_cans", [&](const json& e, const std::string& f) {
    level.gasCans.push_back({Number(e, f, "x"), Number(e, f, "z")});
  });
  ForEachEntry(root, "targets", [&](const json& e, const std::string& f) {
    // Unlike a gas can, a target may leave out x and then stands on the centre line.
    level.targets.push_back({Number(e, f, "x", 0.0f), Number(e, f, "z")});
  });
  ForEachEntry(root, "obstacles", [&](const json& e, const std::string& f) {
    LevelObstacle obstacle;
    obstacle.x = Number(e, f, "x");
    obstacle.z = Number(e, f, "z");
    obstacle.kind = Name(e, f, "kind", kDefaultObstacleKind);
    // Without a size the obstacle keeps the struct's default, which passes Check, and `sizeGiven`
    // stays false to mark that the file chose none.
    if (e.contains("size")) {
      obstacle.sizeGiven = true;
      const json& size = e.at("size");
      if (!size.is_array() || size.size() != 3) throw FieldError{f + ".size", "expected three numbers"};
      for (int axis = 0; axis < 3; ++axis) {
        if (!size[axis].is_number())
          throw FieldError{fmt::format("{}.size[{}]", f, axis), "expected a number"};
        obstacle.size[axis] = ToFloat(size[axis].get<double>());
      }
    }
    level.obstacles.push_back(obstacle);
  });
  ForEachEntry(root, "zombies", [&](const json& e, const std::string& f) {
    LevelZombie zombie;
    zombie.x = Number(e, f, "x");
    zombie.z = Number(e, f, "z");
    const float look = Number(e, f, "look", 0.0f);
    // Must precede the cast to int, which is undefined for a float out of range. 2.5 fails the
    // floor test, 1e50 has become an infinity and fails the upper bound, and 3.0 passes as 3.
    if (!(look >= 0.0f && look <= static_cast<float>(limits::kMaxLook)) || look != std::floor(look))
      throw FieldError{f + ".look", LookRange()};
    zombie.look = static_cast<int>(look);
    zombie.kind = Name(e, f, "kind", kDefaultZombieKind);
    level.zombies.push_back(zombie);
  });
  ForEachEntry(root, "decoration", [&](const json& e, const std::string& f) {
    LevelDecoration decoration;
    // No fallback here: there is no default decoration, so each entry must name its kind.
    decoration.kind = Name(e, f, "kind", nullptr);
    decoration.x = Number(e, f, "x");
    decoration.z = Number(e, f, "z");
    level.decoration.push_back(decoration);
  });
  return level;
}

// ---- Checking: every value within the level limits.

void CheckRange(float value, float low, float high, const std::string& field) {
  // Written so that NaN fails too.
  if (!(value >= low && value <= high))
    throw FieldError{field, fmt::format("must be from {:g} to {:g} (found {:g})", low, high, value)};
}

// Check calls this for every list before it walks the entries, which also bounds the work of
// CheckCrowds: 300 zombies and 200 each of the other three make at most 900 items.
void CheckCount(size_t count, size_t most, const char* list) {
  if (count > most)
    throw FieldError{list, fmt::format("at most {} entries in a level (found {})", most, count)};
}

// Needs a length that has already been checked, since it is the upper bound for z. Both ends of
// the road count as on it.
void CheckOnRoad(float x, float z, const LevelData& level, const std::string& field) {
  CheckRange(x, -limits::kRoadHalfWidth, limits::kRoadHalfWidth, field + ".x");
  if (!(z >= 0.0f && z <= level.length))
    throw FieldError{field + ".z",
                     fmt::format("must lie on the road (0 to {:g}, found {:g})", level.length, z)};
}

/// No stretch of kCrowdLength units of road holds more than kMaxCrowd things that collide.
void CheckCrowds(const LevelData& level) {
  // Carries its field path along, because sorting by z loses the entry's list and index.
  struct Item {
    float z;
    std::string field;
  };
  std::vector<Item> items;
  // Generic because the lists hold different types; all it needs of an entry is a `z`.
  const auto add = [&](const char* list, const auto& entries) {
    for (size_t i = 0; i < entries.size(); ++i) items.push_back({entries[i].z, Indexed(list, i)});
  };
  add("zombies", level.zombies);
  add("gas_cans", level.gasCans);
  add("obstacles", level.obstacles);
  add("targets", level.targets);
  // Stable, so entries at the same z keep the order in which they were added and the error names
  // the same field on every platform.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.z < b.z; });
  // A window slides over the sorted items: `last` takes in one more, then `first` moves up until
  // the two lie within kCrowdLength. With z at 0, 4 and 11, taking in 11 drops 0 (11 apart) and
  // keeps 4 (7 apart), leaving two. `first` cannot pass `last`, as the distance is then 0.
  for (size_t first = 0, last = 0; last < items.size(); ++last) {
    while (items[last].z - items[first].z > limits::kCrowdLength) ++first;
    // Items exactly kCrowdLength apart still share a stretch. 60 of them pass and the 61st fails,
    // and the error names that one, the furthest along the road rather than the last in the file.
    if (last - first + 1 > limits::kMaxCrowd) {
      throw FieldError{
          items[last].field,
          fmt::format("more than {} zombies, gas cans, obstacles and targets within {:g} units of "
                      "road (z {:g} to {:g})",
                      limits::kMaxCrowd, limits::kCrowdLength, items[first].z, items[last].z)};
    }
  }
}

// The order matters: the length comes first because later bounds use it, and the crowds come last
// because sorting needs z values already known to be real numbers.
void Check(const LevelData& level) {
  CheckRange(level.length, limits::kMinLength, limits::kMaxLength, "length");
  for (size_t i = 0; i < 2; ++i)
    CheckRange(level.restraint[i], -limits::kRoadHalfWidth, limits::kRoadHalfWidth, Indexed("restraint", i));
  // Comes before the width test, so that swapped edges such as 4 and -4 are reported as swapped
  // and not as a road of width -8.
  if (level.restraint[0] >= level.restraint[1])
    throw FieldError{"restraint", "left edge must be less than right edge"};
  if (level.restraint[1] - level.restraint[0] < limits::kMinRoadWidth)
    throw FieldError{"restraint",
                     fmt::format("the road must be at least as wide as the car, {:g} units (found {:g})",
                                 limits::kMinRoadWidth, level.restraint[1] - level.restraint[0])};
  // The shortest allowed length is 50, so the range from 20 to the length is never empty. NaN
  // fails here too.
  if (!(level.finishZ >= 20.0f && level.finishZ <= level.length))
    throw FieldError{"finish.z", fmt::format("must lie on the road (20 to {:g}, found {:g})", level.length,
                                             level.finishZ)};

  // Read has tested the names of a file already, but CheckLevel also takes levels that never came
  // from a text. This covers the spelling only; whether the name exists is for CheckNames.
  if (!data::IsName(level.theme)) throw FieldError{"theme", kNotAName};
  CheckCount(level.gasCans.size(), limits::kMaxGasCans, "gas_cans");
  CheckCount(level.obstacles.size(), limits::kMaxObstacles, "obstacles");
  CheckCount(level.targets.size(), limits::kMaxTargets, "targets");
  CheckCount(level.zombies.size(), limits::kMaxZombies, "zombies");
  CheckCount(level.decoration.size(), limits::kMaxDecoration, "decoration");

  for (size_t i = 0; i < level.gasCans.size(); ++i)
    CheckOnRoad(level.gasCans[i].x, level.gasCans[i].z, level, Indexed("gas_cans", i));
  for (size_t i = 0; i < level.targets.size(); ++i)
    CheckOnRoad(level.targets[i].x, level.targets[i].z, level, Indexed("targets", i));
  for (size_t i = 0; i < level.obstacles.size(); ++i) {
    const LevelObstacle& obstacle = level.obstacles[i];
    const std::string field = Indexed("obstacles", i);
    CheckOnRoad(obstacle.x, obstacle.z, level, field);
    if (!data::IsName(obstacle.kind)) throw FieldError{field + ".kind", kNotAName};
    for (int axis = 0; axis < 3; ++axis) {
      const std::string sizeField = fmt::format("{}.size[{}]", field, axis);
      // Tested apart from the range, because CheckRange accepts its lower end and would let a size
      // of 0 through.
      if (!(obstacle.size[axis] > 0.0f)) throw FieldError{sizeField, "expected a positive number"};
      CheckRange(obstacle.size[axis], 0.0f, limits::kMaxObstacleSize[axis], sizeField);
    }
  }
  for (size_t i = 0; i < level.zombies.size(); ++i) {
    const LevelZombie& zombie = level.zombies[i];
    const std::string field = Indexed("zombies", i);
    CheckOnRoad(zombie.x, zombie.z, level, field);
    if (zombie.look < 0 || zombie.look > limits::kMaxLook) throw FieldError{field + ".look", LookRange()};
    if (!data::IsName(zombie.kind)) throw FieldError{field + ".kind", kNotAName};
  }
  for (size_t i = 0; i < level.decoration.size(); ++i) {
    const LevelDecoration& item = level.decoration[i];
    const std::string field = Indexed("decoration", i);
    if (!data::IsName(item.kind)) throw FieldError{field + ".kind", kNotAName};
    CheckRange(item.x, -limits::kSceneryHalfWidth, limits::kSceneryHalfWidth, field + ".x");
    // A road of length 200 may have decoration from z -100 to 300.
    CheckRange(item.z, -limits::kSceneryBeyondRoad, level.length + limits::kSceneryBeyondRoad, field + ".z");
  }
  CheckCrowds(level);
}

bool Known(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The theme is looked up first, since its entry holds the kinds that the decoration is checked
// against. A kind found only in another theme is refused.
void CheckNames(const LevelData& level, const LevelVocabulary& words) {
  const auto theme = words.themes.find(level.theme);
  if (theme == words.themes.end()) {
    std::vector<std::string> known;
    for (const auto& [id, kinds] : words.themes) known.push_back(id);
    throw FieldError{"theme",
                     fmt::format("unknown theme \"{}\" (known: {})", level.theme, fmt::join(known, ", "))};
  }
  for (size_t i = 0; i < level.decoration.size(); ++i)
    if (!Known(theme->second, level.decoration[i].kind))
      throw FieldError{Indexed("decoration", i) + ".kind",
                       fmt::format("no \"{}\" in the {} (it has {})", level.decoration[i].kind, level.theme,
                                   fmt::join(theme->second, ", "))};
  for (size_t i = 0; i < level.zombies.size(); ++i)
    if (!Known(words.zombieKinds, level.zombies[i].kind))
      throw FieldError{Indexed("zombies", i) + ".kind",
                       fmt::format("unknown zombie kind \"{}\" (known: {})", level.zombies[i].kind,
                                   fmt::join(words.zombieKinds, ", "))};
  for (size_t i = 0; i < level.obstacles.size(); ++i)
    if (!Known(words.obstacleKinds, level.obstacles[i].kind))
      throw FieldError{Indexed("obstacles", i) + ".kind",
                       fmt::format("unknown obstacle kind \"{}\" (known: {})", level.obstacles[i].kind,
                                   fmt::join(words.obstacleKinds, ", "))};
}

std::string Prefix(int levelNumber, const std::filesystem::path& file) {
  return fmt::format("level {} ({})", levelNumber, file.string());
}

// The JSON library turns a braced list of pairs that each start with a text into an object, here
// {"x": ..., "z": ...}.
json Point(float x, float z) {
  return {{"x", x}, {"z", z}};
}

}  // namespace

bool CheckLevelNames(const LevelData& level, const LevelVocabulary& words, std::string* error) {
  try {
    CheckNames(level, words);
    return true;
  } catch (const FieldError& e) {
    if (error) *error = e.field + ": " + e.problem;
  }
  return false;
}

// Only FieldError is caught; other exceptions, such as a failed allocation, pass on to the caller.
// `error` may be null.
bool CheckLevel(const LevelData& level, std::string* error) {
  try {
    Check(level);
    return true;
  } catch (const FieldError& e) {
    if (error) *error = e.field + ": " + e.problem;
  }
  return false;
}

// Checks the values but not whether the names exist, which needs a vocabulary: LoadLevelFile adds
// that step.
std::optional<LevelData> LevelFromText(std::string_view text, std::string* error) {
  std::optional<json> root = engine::ParseJson(text, error);
  if (!root) return std::nullopt;
  try {
    LevelData level = Read(*root);
    Check(level);
    return level;
  } catch (const FieldError& e) {
    if (error) *error = e.field + ": " + e.problem;
  }
  return std::nullopt;
}

std::string LevelToText(const LevelData& level) {
  // The two edges become an array, as they do not start with a text. Floats are stored as doubles,
  // which is exact, so they read back unchanged though 0.1 is written as 0.10000000149011612.
  json root = {{"name", level.name},
               {"theme", level.theme},
               {"length", level.length},
               {"restraint", {level.restraint[0], level.restraint[1]}},
               {"finish", {{"z", level.finishZ}}}};
  json& cans = root["gas_cans"] = json::array();
  for (const auto& can : level.gasCans) cans.push_back(Point(can.x, can.z));
  json& obstacles = root["obstacles"] = json::array();
  for (const auto& obstacle : level.obstacles) {
    json entry = Point(obstacle.x, obstacle.z);
    entry["kind"] = obstacle.kind;
    // Left out when the kind decides the size; writing it would read back as `sizeGiven` and tie
    // the obstacle to these numbers.
    if (obstacle.sizeGiven) entry["size"] = {obstacle.size.x, obstacle.size.y, obstacle.size.z};
    obstacles.push_back(entry);
  }
  json& targets = root["targets"] = json::array();
  for (const auto& target : level.targets) targets.push_back(Point(target.x, target.z));
  json& zombies = root["zombies"] = json::array();
  for (const auto& zombie : level.zombies) {
    json entry = Point(zombie.x, zombie.z);
    entry["look"] = zombie.look;
    entry["kind"] = zombie.kind;
    zombies.push_back(entry);
  }
  json& decoration = root["decoration"] = json::array();
  for (const auto& item : level.decoration) {
    json entry = Point(item.x, item.z);
    entry["kind"] = item.kind;
    decoration.push_back(entry);
  }
  // Indents by two spaces. `replace` puts a replacement character for bytes of a name that are not
  // valid UTF-8, where the default would throw.
  return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// `error` must not be null here or in LoadLevelFolder: both write to it unchecked, unlike
// LevelFromText.
std::optional<LevelData> LoadLevelFile(const std::filesystem::path& file, int levelNumber, std::string* error,
                                       const LevelVocabulary* words) {
  std::string text, problem;
  switch (engine::ReadDataFile(file, limits::kMaxFileBytes, &text, &problem)) {
    case engine::DataFileStatus::kMissing:
      *error = fmt::format("{}: cannot read the file: it does not exist", Prefix(levelNumber, file));
      return std::nullopt;
    case engine::DataFileStatus::kUnusable:
      *error = fmt::format("{}: cannot read the file: {}", Prefix(levelNumber, file), problem);
      return std::nullopt;
    case engine::DataFileStatus::kOk:
      break;
  }
  // Both steps report into `problem`, and the level and file are put in front once, below. The
  // test of `level` comes first, so it is only dereferenced when it holds a value.
  std::optional<LevelData> level = LevelFromText(text, &problem);
  if (!level || (words && !CheckLevelNames(*level, *words, &problem))) {
    *error = fmt::format("{}: {}", Prefix(levelNumber, file), problem);
    return std::nullopt;
  }
  // The text knows nothing of its file, so the path is set here. A level without a name takes its
  // number, such as "Level 3".
  level->file = file;
  if (level->name.empty()) level->name = fmt::format("Level {}", levelNumber);
  return level;
}

std::optional<std::vector<LevelData>> LoadLevelFolder(const std::filesystem::path& folder, std::string* error,
                                                      const LevelVocabulary* words) {
  std::vector<std::filesystem::path> files;
  if (folder.empty()) {
    *error = NoLevelFolder();
    return std::nullopt;
  }
  // Iterating with an error code, in `increment` too, keeps the filesystem from throwing. An error
  // also ends the loop, so `ec` is tested afterwards to tell it from a normal end. Subfolders are
  // not entered.
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  if (ec) {
    *error = fmt::format("levels ({}): cannot read the folder: {}", folder.string(), ec.message());
    return std::nullopt;
  }
  // A folder is listed in no fixed order. Paths compare as text, which puts 10.json before 2.json,
  // hence the leading zeros in the file names.
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    *error = fmt::format("levels ({}): no level files", folder.string());
    return std::nullopt;
  }
  std::vector<LevelData> levels;
  for (size_t i = 0; i < files.size(); ++i) {
    // The number is the place in the sorted list, not the one in the file name: with only 01.json
    // and 03.json, the latter is level 2.
    auto level = LoadLevelFile(files[i], static_cast<int>(i) + 1, error, words);
    // One bad file fails the whole folder; LoadLevelFile has already set `error`.
    if (!level) return std::nullopt;
    levels.push_back(std::move(*level));
  }
  return levels;
}

std::string NoLevelFolder() {
  return fmt::format("levels: no level folder ({})", engine::AssetFolderSearched(engine::AssetKind::Levels));
}

std::filesystem::path DefaultLevelFolder() {
  // A variable that is set but empty counts as unset. The folder is not tested here, so a wrong
  // path shows up in LoadLevelFolder.
  if (const char* dir = std::getenv("HORDE_LEVELS_DIR"); dir && *dir) return dir;
  return engine::AssetFolder(engine::AssetKind::Levels);
}

}  // namespace game
