// CanvasGroup: the walk up the hierarchy that combines groups.
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

namespace {

// Calls visit(group) for every enabled group that applies to `object`, nearest first.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
  // One buffer serves every level of the walk; it is cleared per object so that no group is
  // visited twice.
  std::vector<CanvasGroup*> groups;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    groups.clear();
    t->gameObject().GetComponents(groups);
    bool stop = false;
    for (CanvasGroup* group : groups) {
      if (!group->enabled()) continue;
      visit(*group);
      // The flag is acted on only after the object's last group, so an ignoring group still counts
      // itself and its siblings on the same object. A disabled group was skipped above and cannot
      // end the walk.
      stop = stop || group->ignoreParentGroups();
    }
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
