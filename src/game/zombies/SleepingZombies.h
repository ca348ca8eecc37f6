// The level's hidden zombies sorted by z, so that waking them looks only at those within reach
// of the car instead of the whole list.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"

namespace game {

class Level;
class Zombie;

class SleepingZombies {
 public:
  /// Activates, in list order, every hidden zombie of `level` that stands strictly ahead of
  /// `car` (greater z) and at most `reach` away.
  void WakeNear(Level& level, glm::vec3 car, float reach);
  /// A zombie has just been hidden where it stands now.
  void Hidden(Zombie& zombie);

 private:
  struct Sleeper {
    float z;  // where it stood when it was filed
    engine::Handle<Zombie> zombie;
    bool operator<(const Sleeper& other) const { return z < other.z; }
  };
  /// Recently hidden zombies are kept aside up to this count, then filed with the others.
  static constexpr size_t kMaxAside = 64;

  /// The index no longer covers the level's list: another level, or zombies added to it.
  bool Stale(const Level& level) const;
  void Build(Level& level);
  void FileAside();
  /// Still hidden and within reach; whether it is listed is checked apart.
  static bool Wakes(Zombie* zombie, glm::vec3 car, float reach);

  // Hidden zombies stand still, so a filed z stays true while the zombie sleeps. Entries whose
  // zombie has woken, died or left the list stay until the next build; the zombies about to wake
  // are checked against the list itself.
  std::vector<Sleeper> byZ_;
  std::vector<Sleeper> aside_;
  std::vector<Zombie*> waking_;
  engine::Handle<Level> level_;
  size_t listSize_ = 0;  // as last seen: the list shrinks as zombies die, and grows when placed
  uint64_t hidings_ = 0;
};

}  // namespace game
