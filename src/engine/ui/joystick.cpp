// Joystick: grabbing, the knob's travel, the dead zone.
#include "engine/ui/joystick.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Turns the pointer into a knob offset and a reading, which stay until the next Update or Release.
// Geometry is taken afresh from the RectTransform's screen rectangle, so a moved or resized base
// counts at once. Without a RectTransform the radius is 0 and Raycast refuses every press.
void Joystick::SetDeadZone(float fraction) {
  deadZone_ = std::clamp(fraction, 0.0f, 0.95f);
}

void Joystick::SetKnobSize(float fraction) {
  knobSize_ = std::clamp(fraction, 0.1f, 0.9f);
}

glm::vec2 Joystick::screenCenter() const {
  const RectTransform* rect = rectTransform();
  return rect ? rect->screenRect().center() : glm::vec2(0.0f);
}

float Joystick::screenRadius() const {
  const RectTransform* rect = rectTransform();
  if (!rect) return 0.0f;
  const glm::vec2 size = rect->screenRect().size;
  return 0.5f * std::min(size.x, size.y);
}

bool Joystick::Raycast(glm::vec2 screenPoint) const {
  const float radius = screenRadius();
  return radius > 0.0f && glm::length(screenPoint - screenCenter()) <= radius;
}

void Joystick::Update() {
  const Input& in = input();
  if (in.GetMouseButtonDown() && Raycast(in.mousePosition())) held_ = true;
  if (!held_ || !in.GetMouseButton()) {
    Release();
    return;
  }
  const float reach = travel();
  glm::vec2 offset = reach > 0.0f ? (in.mousePosition() - screenCenter()) / reach : glm::vec2(0.0f);
  const float length = glm::length(offset);
  if (length > 1.0f) offset /= length;
  knob_ = offset;
  const float shown = std::min(length, 1.0f);
  // Stretches what lies beyond the dead zone over 0..1: with deadZone_ 0.1 a deflection of 0.55
  // reads (0.55 - 0.1) / 0.9 = 0.5. A centred knob takes the first branch, so shown is never 0 as
  // a divisor.
  value_ = shown <= deadZone_ ? glm::vec2(0.0f) : offset / shown * ((shown - deadZone_) / (1.0f - deadZone_));
}

void Joystick::OnDisable() {
  Release();
}

void Joystick::Release() {
  held_ = false;
  knob_ = value_ = glm::vec2(0.0f);
}

}  // namespace engine
