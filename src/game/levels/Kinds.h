// The kinds of zombies and obstacles, read from the kinds file: what each one costs, pays and
// takes, and how it looks (sizes, colours, the zombies' gait).
#pragma once

#include <glm/glm.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/LevelDefaults.h"

namespace game {

/// How a zombie moves its limbs; angles in degrees.
struct Gait {
  float strideHz = 2.2f;   // steps of one leg per second while running
  float stride = 38.0f;    // legs swing this far either way
  float armReach = 85.0f;  // arms held forward while running
  float armSwing = 12.0f;  // and swung this far with the stride
  float head = 12.0f;      // the head's nod forward while running
};

/// One look of a kind: feet to the top of the head, shoulder width, and colours.
struct ZombieLook {
  float height = 1.8f;
  float width = 0.55f;
  glm::vec4 skin{1.0f};
  glm::vec4 clothes{1.0f};
};

struct ZombieKind {
  std::string id;
  /// As the newcomer's card shows it.
  std::string name;
  std::string blurb;
  /// Bullet hits that make it fall.
  int hits = 3;
  /// Running speed in units per second, and the distance within which it runs at the car.
  float speed = 3.0f;
  float chaseDistance = 9.0f;
  /// Times GameManager::ArmorZombie: the speed the car loses running it down.
  float speedCost = 1.0f;
  /// Coins added to the total when it falls: a multiple of the coin's worth.
  int pay = 10;
  /// A plough throws it aside at no cost in speed.
  bool ploughable = true;
  /// Every zombie of the kind a shirt of its own colour.
  bool randomShirt = false;
  Gait gait;
  std::vector<ZombieLook> looks;
};

enum class ObstacleLook { Block, Barrel, Barricade };

struct ObstacleKind {
  std::string id;
  std::string name;
  std::string blurb;
  ObstacleLook look = ObstacleLook::Block;
  /// The size of one that a level gives none.
  glm::vec3 size{1.5f, 1.0f, 1.0f};
  /// Times GameManager::ArmorObstacle: the speed the car loses at each hit.
  float speedCost = 1.0f;
  /// Above 0: it bursts at the first hit and knocks down every zombie within this radius.
  float burstRadius = 0.0f;
};

struct KindBook {
  std::vector<ZombieKind> zombies;
  std::vector<ObstacleKind> obstacles;

  const ZombieKind* FindZombie(std::string_view id) const;
  const ObstacleKind* FindObstacle(std::string_view id) const;
};

/// Reads a kinds file; the walker and the block must be among the kinds. On failure `error` names
/// the file and the field ("data/kinds.json: zombies.brute.hits: missing").
std::optional<KindBook> LoadKindFile(const std::filesystem::path& file, std::string* error);
/// The same from a text; `error` names the field only.
std::optional<KindBook> KindsFromText(std::string_view text, std::string* error);

}  // namespace game
