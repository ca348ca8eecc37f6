// What a level brings that no level before it did: a new place (the first level of a theme after
// the first), a new kind of zombie or of obstacle. The loading screen shows it on a card.
#pragma once

#include <string>

namespace game {
struct ObstacleKind;
struct Theme;
struct ZombieKind;
}  // namespace game

namespace content {

struct LevelIntro {
  /// The place the level is in, as the cards name it.
  std::string place;
  const game::Theme* theme = nullptr;
  bool newPlace = false;
  const game::ZombieKind* newZombie = nullptr;
  const game::ObstacleKind* newObstacle = nullptr;

  bool hasCard() const { return newPlace || newZombie || newObstacle; }
};

/// The intro of level `level` (counted from 1) of the level library; past the last level, which
/// repeats, nothing is new. Empty until the library has loaded.
LevelIntro IntroOf(int level);

}  // namespace content
