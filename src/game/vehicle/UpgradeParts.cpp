// Upgrade parts: the stored level's look.
#include "game/vehicle/UpgradeParts.h"

#include "engine/core/game_object.h"
#include "game/core/AData.h"

namespace game {

// Activates the child whose index equals the stored level and deactivates the rest, so -1 or a
// level past the last child shows none.
void UpgradeParts::Awake() {
  ShowLevel(A::GetData<int>(levelKey));
}

void UpgradeParts::ShowLevel(int level) {
  engine::Transform& t = transform();
  for (size_t i = 0; i < t.childCount(); ++i)
    t.GetChild(i).gameObject().SetActive(static_cast<int>(i) == level);
}

}  // namespace game
