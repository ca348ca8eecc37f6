// A level as its data file describes it: the road, the finish gate and what stands on the road.
#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/LevelDefaults.h"

namespace game {

struct LevelItem {
  float x = 0.0f;
  float z = 0.0f;
  bool operator==(const LevelItem&) const = default;
};

struct LevelObstacle {
  float x = 0.0f;
  float z = 0.0f;
  glm::vec3 size{1.5f, 1.0f, 1.0f};
  /// The file gives the size; otherwise the kind's own.
  bool sizeGiven = false;
  std::string kind = kDefaultObstacleKind;
  bool operator==(const LevelObstacle&) const = default;
};

struct LevelZombie {
  float x = 0.0f;
  float z = 0.0f;
  int look = 0;  // one of the kind's looks (wrapping round)
  std::string kind = kDefaultZombieKind;
  bool operator==(const LevelZombie&) const = default;
};

struct LevelDecoration {
  std::string kind;  // one of the theme's decoration kinds
  float x = 0.0f;
  float z = 0.0f;
  bool operator==(const LevelDecoration&) const = default;
};

struct LevelData {
  std::string name;
  std::filesystem::path file;
  /// The look of the place (data/themes.json); the suburbs when the file names none.
  std::string theme = kDefaultTheme;
  float length = 0.0f;
  float restraint[2] = {-4.0f, 4.0f};
  float finishZ = 0.0f;
  std::vector<LevelItem> gasCans;
  std::vector<LevelObstacle> obstacles;
  std::vector<LevelItem> targets;
  std::vector<LevelZombie> zombies;
  std::vector<LevelDecoration> decoration;
  bool operator==(const LevelData&) const = default;
};

/// The ranges every level keeps to (data/levels/README.md lists them): the road's scale, and
/// counts that a phone plays at 60 frames a second even when everything stands in one spot.
namespace level_limits {
inline constexpr std::size_t kMaxFileBytes = 1 << 20;
inline constexpr float kMinLength = 50.0f;
inline constexpr float kMaxLength = 5000.0f;
/// The track edges and everything on the road lie within this distance of the centre line.
inline constexpr float kRoadHalfWidth = 20.0f;
/// The track edges lie at least the car's width apart (its collider: 5.8 units at a scale of
/// 0.27), so that it can steer.
inline constexpr float kMinRoadWidth = 1.6f;
/// Decoration stands on the ground beside the road, within this distance of the centre line,
/// and from this far before the start to this far beyond the end of the road.
inline constexpr float kSceneryHalfWidth = 40.0f;
inline constexpr float kSceneryBeyondRoad = 100.0f;
inline constexpr glm::vec3 kMaxObstacleSize{20.0f, 10.0f, 10.0f};
inline constexpr int kMaxLook = 99;
inline constexpr std::size_t kMaxGasCans = 200;
inline constexpr std::size_t kMaxObstacles = 200;
inline constexpr std::size_t kMaxTargets = 200;
inline constexpr std::size_t kMaxZombies = 300;
inline constexpr std::size_t kMaxDecoration = 500;
/// Everything that collides (zombies, gas cans, obstacles and targets) costs time in pairs with
/// its neighbours: at most this many of them stand within any stretch of kCrowdLength units.
inline constexpr std::size_t kMaxCrowd = 60;
inline constexpr float kCrowdLength = 10.0f;
}  // namespace level_limits

/// The names a level may use, from the themes and kinds files: each theme with its decoration
/// kinds, and the kinds of zombies and obstacles.
struct LevelVocabulary {
  std::map<std::string, std::vector<std::string>> themes;
  std::vector<std::string> zombieKinds;
  std::vector<std::string> obstacleKinds;
};

/// True when every name `level` uses is in `words`; otherwise `error` names the first field
/// that is not ("decoration[3].kind: no \"tree\" in the desert (it has cactus, rock)").
bool CheckLevelNames(const LevelData& level, const LevelVocabulary& words, std::string* error);

/// Reads one level file, and with `words` checks its names too. On failure returns nothing and
/// sets `error` to a message naming the level, the file and the field, e.g.
/// "level 3 (data/levels/03.json): gas_cans[2].z: expected a number".
std::optional<LevelData> LoadLevelFile(const std::filesystem::path& file, int levelNumber, std::string* error,
                                       const LevelVocabulary* words = nullptr);

/// Reads a level from the text of a level file and checks it (CheckLevel). On failure `error`
/// names the field ("gas_cans[2].z: expected a number").
std::optional<LevelData> LevelFromText(std::string_view text, std::string* error);

/// The text of a level file that reads back as `level` (the file name is not part of it).
std::string LevelToText(const LevelData& level);

/// True when every field of `level` lies within level_limits; otherwise `error` names the first
/// field that does not, and its range ("zombies[4].x: must be from -20 to 20 (found 35)").
bool CheckLevel(const LevelData& level, std::string* error);

/// Reads every level of a folder in play order (files named 01.json, 02.json, ...).
/// Fails on the first bad file, or when the folder holds no level.
std::optional<std::vector<LevelData>> LoadLevelFolder(const std::filesystem::path& folder, std::string* error,
                                                      const LevelVocabulary* words = nullptr);

/// The shipped levels' folder: $HORDE_LEVELS_DIR, else the installed or source-tree one; empty
/// when there is none.
std::filesystem::path DefaultLevelFolder();
/// The error for an empty level folder, naming the places that were looked at.
std::string NoLevelFolder();

}  // namespace game
