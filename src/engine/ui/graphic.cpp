// Graphic: the colour as shown and the rectangle hit test.
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  return GetComponent<RectTransform>();
}

glm::vec4 Graphic::EffectiveColor() const {
  glm::vec4 shown = color_;
  shown.w *= CanvasGroup::AlphaAt(gameObject());
  return shown;
}

bool Graphic::Raycast(glm::vec2 screenPoint) const {
  const RectTransform* rect = rectTransform();
  return rect && rect->ContainsScreenPoint(screenPoint);
}

}  // namespace engine
