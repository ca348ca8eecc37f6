// Level: the zombie list.
#include "game/levels/Level.h"

#include <algorithm>

namespace game {

// Matches by address and erases the first match only; the zombies left over keep their order.
void Level::Remove(const Zombie& zombie) {
  auto found = std::find_if(zombies.begin(), zombies.end(),
                            [&zombie](const engine::Handle<Zombie>& z) { return z.get() == &zombie; });
  if (found != zombies.end()) zombies.erase(found);
}

}  // namespace game
