// CanvasGroup: the walk up the hierarchy that combines groups.
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

namespace {

// Calls visit(group) for every enabled group that applies to `object`, nearest first.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
  // Asked for every UI element every frame: no list is gathered, so nothing is allocated.
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    t->gameObject().ForEachComponent<const CanvasGroup>([&](const CanvasGroup& group) {
      if (!group.enabled()) return;
      visit(group);
      stop = stop || group.ignoreParentGroups();
    });
    if (stop) return;
  }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
  // std::clamp would let NaN through, since comparisons with it are false.
  alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::AlphaAt(const GameObject& object) {
  float alpha = 1.0f;
  // Groups of 0.5 and 0.5 give 0.25; with no group the alpha stays 1.
  ForEachGroup(object, [&](const CanvasGroup& group) { alpha *= group.alpha(); });
  return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
  bool interactable = true;
  ForEachGroup(object,
               [&](const CanvasGroup& group) { interactable = interactable && group.interactable(); });
  return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
  bool blocks = true;
  ForEachGroup(object, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts(); });
  return blocks;
}

}  // namespace engine
