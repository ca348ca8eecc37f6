// RectTransform: rectangles from anchors and the parent chain, anchored positions over the Transform.
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

// The canvas that drives this object's rectangle, if the object is a root canvas.
Canvas* RootCanvasOn(const GameObject& object) {
  Canvas* canvas = object.GetComponent<Canvas>();
  return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

// Appends the anchored positions of everything below `transform`, not of `transform` itself. The
// recursion also passes through children without a RectTransform, so elements beneath a plain
// object are found too.
void CollectAnchored(Transform& transform, std::vector<std::pair<RectTransform*, glm::vec2>>& out) {
  for (Transform* child : transform.children()) {
    if (auto* rect = child->gameObject().GetComponent<RectTransform>())
      out.emplace_back(rect, rect->anchoredPosition());
    CollectAnchored(*child, out);
  }
}

}  // namespace

glm::vec2 RectTransform::sizeDelta() const {
  if (Canvas* canvas = RootCanvasOn(gameObject())) return canvas->rect().size;
  return sizeDelta_;
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
  KeepAnchoredPositions(transform(), true, [&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
  KeepAnchoredPositions(transform(), true, [&] { anchorMax_ = anchor; });
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  // Both anchors change inside one call, so the positions are saved and restored once and no
  // rectangle is derived from one new and one old anchor.
  KeepAnchoredPositions(transform(), true, [&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::SetPivot(glm::vec2 pivot) {
  KeepAnchoredPositions(transform(), true, [&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
  // The element itself is left out because its anchor reference comes from the parent's rectangle,
  // the anchors and the pivot, not from its own size. Its children are anchored to that size and
  // do need restoring.
  KeepAnchoredPositions(transform(), false, [&] { sizeDelta_ = sizeDelta; });
}

void RectTransform::SetSize(glm::vec2 size) {
  // With anchors 0 to 1 in a parent 800 wide, a size of 600 stores 600 - 800 = -200, and rect()
  // adds the 800 back.
  SetSizeDelta(size - parentRect().size * (anchorMax_ - anchorMin_));
}

glm::vec2 RectTransform::anchoredPosition() const {
  return glm::vec2(transform().localPosition()) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  if (RootCanvasOn(gameObject())) return;  // the canvas places itself
  glm::vec3 local = transform().localPosition();
  const glm::vec2 placed = AnchorReference() + position;
  // Only x and y follow the anchors; the local z is carried over unchanged.
  transform().SetLocalPosition({placed.x, placed.y, local.z});
}

UiRect RectTransform::rect() const {
  if (Canvas* canvas = RootCanvasOn(gameObject())) return canvas->rect();
  const glm::vec2 size = parentRect().size * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_ * size, size};
}

UiRect RectTransform::parentRect() const {
  Transform* parent = transform().parent();
  if (!parent) return {};
  const GameObject& object = parent->gameObject();
  // On a root canvas that also has a RectTransform, rect() already returns the canvas rectangle.
  // The check below serves a canvas without one.
  if (auto* rect = object.GetComponent<RectTransform>()) return rect->rect();
  if (Canvas* canvas = RootCanvasOn(object)) return canvas->rect();
  return {};
}

glm::vec2 RectTransform::AnchorReference() const {
  const UiRect parent = parentRect();
  // When the anchors are apart, the pivot picks the point between them: anchors 0.2 and 0.6 with
  // pivot 0.5 give 0.4. In a parent from -400 with width 800 that is -400 + 320 = -80.
  const glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return parent.min + parent.size * anchor;
}

std::array<glm::vec3, 4> RectTransform::worldCorners() const {
  const UiRect local = rect();
  const Transform& t = transform();
  return {t.TransformPoint({local.min.x, local.min.y, 0}), t.TransformPoint({local.min.x, local.max().y, 0}),
          t.TransformPoint({local.max().x, local.max().y, 0}),
          t.TransformPoint({local.max().x, local.min.y, 0})};
}

UiRect RectTransform::screenRect() const {
  const auto corners = worldCorners();
  glm::vec2 lo = corners[0], hi = corners[0];
  // Rotation or a negative scale can make any corner the outermost one, so all four are compared.
  // A rotated element gets a box larger than itself.
  for (const glm::vec3& corner : corners) {
    lo = glm::min(lo, glm::vec2(corner));
    hi = glm::max(hi, glm::vec2(corner));
  }
  return {lo, hi - lo};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 point) const {
  const glm::mat4& toWorld = transform().localToWorld();
  // A rectangle scaled to nothing (a shrunk coin) covers no point.
  if (std::abs(glm::determinant(glm::mat2(toWorld))) < 1e-12f) return false;
  // Going back to local space undoes rotation and scale, so a plain axis-aligned test is enough.
  const glm::vec3 local = transform().InverseTransformPoint({point.x, point.y, 0.0f});
  return rect().Contains(glm::vec2(local));
}

void RectTransform::KeepAnchoredPositions(Transform& root, bool includeRoot,
                                          const std::function<void()>& change) {
  std::vector<std::pair<RectTransform*, glm::vec2>> kept;
  if (includeRoot && !RootCanvasOn(root.gameObject()))
    if (auto* rect = root.gameObject().GetComponent<RectTransform>())
      kept.emplace_back(rect, rect->anchoredPosition());
  // Anchored positions are computed from the current rectangles, so they must all be read before
  // `change` runs. Afterwards the same numbers are applied against the new rectangles, which moves
  // the Transforms.
  CollectAnchored(root, kept);
  change();
  // Sizes do not depend on positions, so the order of the restores does not matter.
  for (auto& [rect, position] : kept) rect->SetAnchoredPosition(position);
}

GameObject& CreateUiObject(Scene& scene, std::string name, Transform* parent) {
  GameObject& object = scene.CreateObject(std::move(name), parent);
  object.AddComponent<RectTransform>();
  return object;
}

}  // namespace engine
