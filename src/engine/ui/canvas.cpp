// Canvas: the scale from the reference resolution and the placement of the root over the screen.
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

void Canvas::SetReferenceResolution(glm::vec2 resolution) {
  referenceResolution_ = glm::max(resolution, glm::vec2(1.0f));
  Refresh();
}

void Canvas::SetMatchWidthOrHeight(float match) {
  match_ = std::clamp(match, 0.0f, 1.0f);
  Refresh();
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

float Canvas::scaleFactor() {
  if (!applied_) Refresh();
  return scale_;
}

UiRect Canvas::rect() {
  if (!applied_) Refresh();
  const glm::vec2 size = screen_ / scale_;
  return {-size * 0.5f, size};
}

float Canvas::ScaleFactorFor(const Screen& screen, glm::vec2 referenceResolution, float match) {
  const float byWidth = std::log2(static_cast<float>(screen.width) / referenceResolution.x);
  const float byHeight = std::log2(static_cast<float>(screen.height) / referenceResolution.y);
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

void Canvas::Refresh() {
  const Screen& screen = engine().screen();
  // A minimised window reports no size; keep the last layout.
  if (screen.width <= 0 || screen.height <= 0) {
    if (!applied_) Apply({referenceResolution_}, 1.0f);
    return;
  }
  const glm::vec2 size(screen.width, screen.height);
  const float scale = ScaleFactorFor(screen, referenceResolution_, match_);
  if (applied_ && size == screen_ && scale == scale_) return;
  if (!applied_) {
    // First layout: the children's local positions as they are define their anchored positions.
    Apply(size, scale);
    return;
  }
  RectTransform::KeepAnchoredPositions(transform(), false, [&] { Apply(size, scale); });
}

void Canvas::Apply(glm::vec2 screen, float scale) {
  applied_ = true;
  screen_ = screen;
  scale_ = scale;
  if (!isRootCanvas()) return;
  Transform& t = transform();
  const Transform* parent = t.parent();
  const glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1.0f);
  auto divide = [](float value, float by) { return by != 0.0f ? value / by : value; };
  t.SetLocalScale({divide(scale, parentScale.x), divide(scale, parentScale.y), divide(1.0f, parentScale.z)});
  t.SetRotation(glm::quat(1, 0, 0, 0));
  t.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  Refresh();
}

Canvas::~Canvas() {
  // A scene torn down with its engine frees its objects without OnDisable.
  Unlist();
}

void Canvas::OnEnable() {
  engine().canvases().push_back(this);
  listed_ = true;
}

void Canvas::OnDisable() {
  Unlist();
}

void Canvas::Unlist() {
  if (listed_) std::erase(engine().canvases(), this);
  listed_ = false;
}

void RefreshCanvases(Scene& scene) {
  // A copy: a refresh may move objects, and their callbacks may enable or disable canvases.
  const std::vector<Canvas*> canvases = scene.engine().canvases();
  for (Canvas* canvas : canvases)
    if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) canvas->Refresh();
}

GameObject& CreateCanvas(Scene& scene, std::string name) {
  GameObject& object = scene.CreateObject(std::move(name));
  object.AddComponent<RectTransform>();
  object.AddComponent<Canvas>();
  return object;
}

}  // namespace engine
