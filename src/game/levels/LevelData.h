// A level as its data file describes it: the road, the finish gate and what stands on the road.
#pragma once

#include <glm/glm.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct LevelItem {
  float x = 0.0f;
  float z = 0.0f;
};

struct LevelObstacle {
  float x = 0.0f;
  float z = 0.0f;
  glm::vec3 size{1.5f, 1.0f, 1.0f};
};

struct LevelZombie {
  float x = 0.0f;
  float z = 0.0f;
  int look = 0;  // index into the zombie templates
};

struct LevelDecoration {
  std::string kind;  // "tree", "rock", "lamp", "wreck"
  float x = 0.0f;
  float z = 0.0f;
};

struct LevelData {
  std::string name;
  std::filesystem::path file;
  float length = 0.0f;
  float restraint[2] = {-4.0f, 4.0f};
  float finishZ = 0.0f;
  std::vector<LevelItem> gasCans;
  std::vector<LevelObstacle> obstacles;
  std::vector<LevelItem> targets;
  std::vector<LevelZombie> zombies;
  std::vector<LevelDecoration> decoration;
};

/// Reads one level file. On failure returns nothing and sets `error` to a message naming the
/// level, the file and the field, e.g. "level 3 (data/levels/03.json): gas_cans[2].z: expected a number".
std::optional<LevelData> LoadLevelFile(const std::filesystem::path& file, int levelNumber,
                                       std::string* error);

/// Reads every level of a folder in play order (files named 01.json, 02.json, ...).
/// Fails on the first bad file, or when the folder holds no level.
std::optional<std::vector<LevelData>> LoadLevelFolder(const std::filesystem::path& folder,
                                                      std::string* error);

/// The shipped levels' folder: $HORDE_LEVELS_DIR, else data/levels of the source tree.
std::filesystem::path DefaultLevelFolder();

}  // namespace game
