// Placement of a UI element inside its parent's rectangle: anchors, pivot, anchored position, size delta.
// The object's Transform stays the one truth for placement; this component reads and writes it.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <string>

#include "engine/core/component.h"

namespace engine {

class Transform;

/// An axis-aligned rectangle: its lower-left corner and its size.
struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  float x() const { return min.x; }
  float y() const { return min.y; }
  float width() const { return size.x; }
  float height() const { return size.y; }
  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  /// Edges included; a rectangle of negative size contains nothing.
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
};

/// The placement rule:
/// - Under a screen-space canvas, Transform world positions are screen pixels from the bottom-left
///   corner (the root canvas sits at the screen centre, scaled by its scale factor), and local
///   positions are canvas units relative to the parent's pivot.
/// - `anchoredPosition` is derived from the local position: the pivot's offset from the anchor
///   reference point in the parent's rectangle. Moving the Transform (`SetPosition` in pixels) moves
///   the element and changes its anchored position; `SetAnchoredPosition` moves the Transform.
/// - Changing anchors, pivot or size delta, or the screen size, keeps the anchored positions of this
///   element and of everything below it, so anchored elements follow their anchors.
/// - Re-parenting keeps the Transform's placement (world or local), not the anchored position:
///   set the anchored position after parenting.
/// A parent without a RectTransform counts as an empty rectangle at its origin.
class RectTransform : public Component {
 public:
  RectTransform() { AddKind(kKindRectTransform); }
  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  /// Size beyond the anchors' span; a root canvas reports its own size.
  glm::vec2 sizeDelta() const;
  void SetAnchorMin(glm::vec2 anchor);
  void SetAnchorMax(glm::vec2 anchor);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 pivot);
  void SetSizeDelta(glm::vec2 sizeDelta);
  /// Sets sizeDelta so that the rectangle gets this size with the current anchors.
  void SetSize(glm::vec2 size);

  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 position);

  /// The rectangle in local units, relative to the pivot.
  UiRect rect() const;
  /// The parent's rectangle in the parent's local units.
  UiRect parentRect() const;
  /// World corners (screen pixels under a canvas): bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec3, 4> worldCorners() const;
  /// Screen-pixel bounds of the world corners.
  UiRect screenRect() const;
  /// True when the screen point lies on the rectangle, taking rotation and scale into account.
  bool ContainsScreenPoint(glm::vec2 point) const;

  /// Runs `change` while keeping the anchored positions of every RectTransform below `root`
  /// (and of `root` itself with includeRoot). For layout drivers such as the canvas.
  static void KeepAnchoredPositions(Transform& root, bool includeRoot, const std::function<void()>& change);

 private:
  glm::vec2 AnchorReference() const;

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.0f};
};

/// A new UI object carrying a RectTransform, under `parent` (local placement zero).
GameObject& CreateUiObject(Scene& scene, std::string name, Transform* parent);

template <>
inline constexpr uint16_t kKindOf<RectTransform> = kKindRectTransform;

}  // namespace engine
