// Gun mount: showing the set of one gun level.
#include "game/zombies/GunMount.h"

#include "engine/core/game_object.h"
#include "game/core/GameManager.h"

namespace game {

void GunMount::Awake() {
  ShowSet(GameManager::GunIdx);
}

void GunMount::ShowSet(int level) {
  engine::Transform& t = transform();
  for (size_t i = 0; i < t.childCount(); ++i)
    t.GetChild(i).gameObject().SetActive(static_cast<int>(i) == level);
}

}  // namespace game
