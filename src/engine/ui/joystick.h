// An on-screen stick: a round base that a press on it grabs, and a knob that follows the pointer
// within the base while it is held. It reads horizontal and vertical values in -1..1.
#pragma once

#include <glm/glm.hpp>

#include "engine/ui/graphic.h"

namespace engine {

/// The base is the largest circle in the element's rectangle, drawn in the graphic's colour; the
/// knob is a smaller circle in knobColor. Only a press that lands on the base grabs the stick; it
/// follows that pointer until it is released, also outside the base, with the knob stopping at the
/// rim. Readings are 0 within the dead zone and grow from 0 at its edge to 1 at the rim.
/// The stick reads the engine's input in Update, so components that read it in FixedUpdate see
/// the previous frame's position.
class Joystick : public Graphic {
 public:
  Joystick() { AddKind(kKindJoystick); }
  /// Readings in -1..1 (right and up positive); 0 at rest.
  float Horizontal() const { return value_.x; }
  float Vertical() const { return value_.y; }
  glm::vec2 Direction() const { return value_; }
  /// True while a press that landed on the base is held.
  bool held() const { return held_; }

  /// Fraction of the knob's travel around the centre that reads 0; clamped to 0..0.95.
  float deadZone() const { return deadZone_; }
  void SetDeadZone(float fraction);
  /// The knob's diameter as a fraction of the base's; clamped to 0.1..0.9.
  float knobSize() const { return knobSize_; }
  void SetKnobSize(float fraction);
  glm::vec4 knobColor() const { return knobColor_; }
  void SetKnobColor(glm::vec4 color) { knobColor_ = color; }

  /// The knob's centre relative to the base's, as a fraction of its travel (length at most 1).
  glm::vec2 knobOffset() const { return knob_; }
  /// The base's centre and radius in screen pixels.
  glm::vec2 screenCenter() const;
  float screenRadius() const;
  /// Screen pixels from the base's centre to the knob's centre at full deflection: the knob's rim
  /// then touches the base's rim.
  float travel() const { return screenRadius() * (1.0f - knobSize_ * 0.5f); }

  /// Hits the base's circle only, not the corners of its rectangle.
  bool Raycast(glm::vec2 screenPoint) const override;

  void Update() override;
  /// Lets go: the knob goes back to the centre.
  void OnDisable() override;

 private:
  void Release();

  float deadZone_ = 0.1f;
  float knobSize_ = 0.45f;
  glm::vec4 knobColor_{1.0f, 1.0f, 1.0f, 0.9f};
  glm::vec2 knob_{0.0f};
  glm::vec2 value_{0.0f};
  bool held_ = false;
};

template <>
inline constexpr uint16_t kKindOf<Joystick> = kKindJoystick;

}  // namespace engine
