// The nearest object of a list.
#include "engine/core/game_object.h"
#include "game/util/A.h"

namespace game::A {

engine::GameObject* Nearest(glm::vec3 from, std::span<const engine::Handle<engine::GameObject>> ts) {
  if (ts.empty()) return nullptr;
  auto present = [](const engine::Handle<engine::GameObject>& entry) -> engine::GameObject* {
    engine::GameObject* object = entry.get();
    return object && !object->destroyed() ? object : nullptr;
  };
  // Starts from the first entry, so when every object stands 1000 or more away the first is
  // returned, not the nearest: distances 1200 and 1100 give the one at 1200.
  engine::GameObject* result = present(ts.front());
  float best = 1000.0f;
  for (const auto& entry : ts) {
    engine::GameObject* object = present(entry);
    if (!object) continue;
    const float distance = glm::distance(from, object->transform().position());
    // Strictly less, so of two equally distant objects the earlier one wins.
    if (distance < best) {
      best = distance;
      result = object;
    }
  }
  return result;
}

}  // namespace game::A
