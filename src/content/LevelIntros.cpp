// Finding what is new in a level by looking at the levels before it.
#include "content/LevelIntros.h"

#include <algorithm>

#include "content/LevelLibrary.h"

namespace content {

namespace {

// Compares a level with all those before it and reports the theme and kinds that appear in it for
// the first time. The kinds in the result point into the LevelLibrary's data, so they must not be
// kept across a reset of the library.
template <class Entries>
bool Uses(const Entries& entries, const std::string& kind) {
  return std::any_of(entries.begin(), entries.end(), [&](const auto& entry) { return entry.kind == kind; });
}

}  // namespace

LevelIntro IntroOf(int level) {
  LevelIntro intro;
  const auto& levels = LevelLibrary::levels();
  // The levels arrive step by step, so a list that is not empty may still be incomplete; loaded()
  // rules that out. A level below 1 would wrap around in the cast below.
  if (!LevelLibrary::loaded() || levels.empty() || level < 1) return intro;
  const size_t index = std::min(static_cast<size_t>(level), levels.size()) - 1;
  const game::LevelData& here = levels[index];
  const game::GameData& data = LevelLibrary::data();
  intro.theme = data.themes.Find(here.theme);
  if (intro.theme) intro.place = intro.theme->place;
  // With 20 levels, level 23 gets the place of level 20 and stops here. Level 1 stops too, having
  // nothing before it.
  if (static_cast<size_t>(level) > levels.size() || index == 0) return intro;

  intro.newPlace = std::none_of(levels.begin(), levels.begin() + static_cast<long>(index),
                                [&](const game::LevelData& before) { return before.theme == here.theme; });
  // There is no break, so of two new kinds the later one in the book wins.
  for (const game::ZombieKind& kind : data.kinds.zombies) {
    const bool before = std::any_of(levels.begin(), levels.begin() + static_cast<long>(index),
                                    [&](const game::LevelData& l) { return Uses(l.zombies, kind.id); });
    if (!before && Uses(here.zombies, kind.id)) intro.newZombie = &kind;
  }
  for (const game::ObstacleKind& kind : data.kinds.obstacles) {
    const bool before = std::any_of(levels.begin(), levels.begin() + static_cast<long>(index),
                                    [&](const game::LevelData& l) { return Uses(l.obstacles, kind.id); });
    if (!before && Uses(here.obstacles, kind.id)) intro.newObstacle = &kind;
  }
  return intro;
}

}  // namespace content
