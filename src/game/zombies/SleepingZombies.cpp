// The sleeping-zombie index.
#include "game/zombies/SleepingZombies.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/levels/Level.h"
#include "game/zombies/Zombie.h"

namespace game {

bool SleepingZombies::Stale(const Level& level) const {
  // Only growth counts: going from 12 zombies to 10 keeps the index, going from 10 to 11 rebuilds
  // it.
  return level_.get() != &level || level.zombies.size() > listSize_ || Zombie::UnfiledHidings() != hidings_;
}

// Scans the whole list for hidden zombies, so the entries set aside can be dropped too.
void SleepingZombies::Build(Level& level) {
  byZ_.clear();
  aside_.clear();
  for (const auto& handle : level.zombies)
    if (Zombie* zombie = handle.get(); zombie && !zombie->gameObject().activeInHierarchy())
      byZ_.push_back({zombie->transform().position().z, handle});
  std::sort(byZ_.begin(), byZ_.end());
  level_ = &level;
  hidings_ = Zombie::UnfiledHidings();
}

void SleepingZombies::Hidden(Zombie& zombie) {
  if (!level_.alive()) return;  // filed by the next build
  aside_.push_back({zombie.transform().position().z, &zombie});
  // The 65th entry triggers the filing, which keeps the unsorted part short for WakeNear.
  if (aside_.size() > kMaxAside) FileAside();
}

void SleepingZombies::FileAside() {
  std::sort(aside_.begin(), aside_.end());
  // Marks where the sorted old entries end; kept as a count because insert can invalidate
  // iterators.
  const size_t filed = byZ_.size();
  byZ_.insert(byZ_.end(), aside_.begin(), aside_.end());
  std::inplace_merge(byZ_.begin(), byZ_.begin() + static_cast<std::ptrdiff_t>(filed), byZ_.end());
  aside_.clear();
}

bool SleepingZombies::Wakes(Zombie* zombie, glm::vec3 car, float reach) {
  if (!zombie || zombie->gameObject().activeInHierarchy()) return false;
  // Uses the present position, as an entry left from an earlier sleep may hold an old z. With
  // reach 20, a zombie 16 ahead and 12 aside is exactly 20 away and wakes.
  const glm::vec3 p = zombie->transform().position();
  return p.z > car.z && glm::distance(p, car) <= reach;
}

void SleepingZombies::WakeNear(Level& level, glm::vec3 car, float reach) {
  // Zombies added to the list, or hidden before the car could be told, need a new build.
  if (Stale(level)) Build(level);
  listSize_ = level.zombies.size();

  waking_.clear();
  // upper_bound skips entries level with the car, and the loop stops at car.z + reach because
  // anything further along z is out of reach.
  auto it = std::upper_bound(byZ_.begin(), byZ_.end(), Sleeper{car.z, {}});
  for (; it != byZ_.end() && it->z <= car.z + reach; ++it)
    if (Zombie* zombie = it->zombie.get(); Wakes(zombie, car, reach)) waking_.push_back(zombie);
  // These are not sorted, so all of them are checked.
  for (const Sleeper& sleeper : aside_)
    if (Zombie* zombie = sleeper.zombie.get(); Wakes(zombie, car, reach)) waking_.push_back(zombie);
  if (waking_.empty()) return;

  // Only listed zombies wake, in list order; one found twice wakes once.
  for (const auto& handle : level.zombies) {
    Zombie* zombie = handle.get();
    // A zombie that woke and hid again can have two entries, but walking the list handles it once
    // per listing.
    if (!zombie || std::find(waking_.begin(), waking_.end(), zombie) == waking_.end()) continue;
    engine::GameObject& object = zombie->gameObject();
    if (!object.activeInHierarchy()) object.SetActive(true);
  }
}

}  // namespace game
