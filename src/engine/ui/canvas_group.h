// A canvas group: fades, disables or makes click-through a whole UI subtree at once.
#pragma once

#include "engine/core/component.h"

namespace engine {

class GameObject;

/// Groups combine down the hierarchy: alphas multiply, and one group that forbids interaction or
/// raycasts forbids them for everything below it. A group with ignoreParentGroups stops the walk
/// upward. Only enabled groups count.
class CanvasGroup : public Component {
 public:
  CanvasGroup() { AddKind(kKindCanvasGroup); }
  float alpha() const { return alpha_; }
  /// Clamped to 0..1.
  void SetAlpha(float alpha);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

  /// The product of the alphas of the groups on `object` and above it.
  static float AlphaAt(const GameObject& object);
  /// False when a group on `object` or above it is not interactable.
  static bool InteractableAt(const GameObject& object);
  /// False when a group on `object` or above it does not block raycasts.
  static bool BlocksRaycastsAt(const GameObject& object);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

template <>
inline constexpr uint16_t kKindOf<CanvasGroup> = kKindCanvasGroup;

}  // namespace engine
