// Base of the visible UI elements (images and texts): a colour, and whether pointers hit it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  Graphic() { AddKind(kKindGraphic); }
  glm::vec4 color() const { return color_; }
  void SetColor(glm::vec4 color) { color_ = color; }
  /// Whether hit tests can find this element; a hit element also stops the pointer from reaching
  /// elements below it.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  /// The RectTransform on the same object, or nullptr.
  RectTransform* rectTransform() const;
  /// The colour as shown: its alpha multiplied by the canvas groups above.
  glm::vec4 EffectiveColor() const;
  /// True when the screen point lies on the element's rectangle. An element without a
  /// RectTransform is never hit.
  virtual bool Raycast(glm::vec2 screenPoint) const;

 private:
  glm::vec4 color_{1.0f};
  bool raycastTarget_ = true;
};

template <>
inline constexpr uint16_t kKindOf<Graphic> = kKindGraphic;

}  // namespace engine
