// Image: fill amount, the shown part of a fill, and the native size.
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_sizes.h"

namespace engine {

namespace {

// Angle in degrees, counter-clockwise from +x, of the direction towards an edge.
float OriginAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Right:
      return 0.0f;
    case FillOrigin::Top:
      return 90.0f;
    case FillOrigin::Left:
      return 180.0f;
    case FillOrigin::Bottom:
      // Bottom leaves the switch for the shared return, which also covers values outside the enum.
      break;
  }
  return 270.0f;
}

}  // namespace

void Image::SetFillAmount(float amount) {
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

bool Image::FillCovers(glm::vec2 uv) const {
  if (uv.x < 0.0f || uv.y < 0.0f || uv.x > 1.0f || uv.y > 1.0f) return false;
  // Full and empty are settled first, so the strict comparisons below only see amounts between 0
  // and 1.
  if (fillMethod_ == FillMethod::None || fillAmount_ >= 1.0f) return true;
  if (fillAmount_ <= 0.0f) return false;
  switch (fillMethod_) {
    case FillMethod::Horizontal:
      // Any origin other than Right fills from the left. With 0.25 from the right, uv.x above 0.75
      // is covered.
      return fillOrigin_ == FillOrigin::Right ? uv.x > 1.0f - fillAmount_ : uv.x < fillAmount_;
    case FillMethod::Vertical:
      return fillOrigin_ == FillOrigin::Top ? uv.y > 1.0f - fillAmount_ : uv.y < fillAmount_;
    case FillMethod::Radial360: {
      const glm::vec2 d = uv - glm::vec2(0.5f);
      // Angle from the origin edge, counter-clockwise. For a clockwise fill from Top, uv (1, 0.5)
      // gives 0 - 90 = -90, negated to 90: a quarter turn, covered once the amount exceeds 0.25.
      float angle = std::atan2(d.y, d.x) * 57.29578f - OriginAngle(fillOrigin_);
      if (fillClockwise_) angle = -angle;
      angle = std::fmod(angle, 360.0f);
      // fmod keeps the sign, and a negative angle would pass the test below at any amount.
      if (angle < 0.0f) angle += 360.0f;
      return angle / 360.0f < fillAmount_;
    }
    case FillMethod::None:
      break;
  }
  return true;
}

bool Image::SetNativeSize() {
  RectTransform* rect = rectTransform();
  const auto size = SpriteSizes::Find(sprite_);
  if (!rect || !size) {
    Log().warn("SetNativeSize on '{}': {}", gameObject().name(),
               rect ? "sprite '" + sprite_ + "' has no registered size" : std::string("no RectTransform"));
    return false;
  }
  // With both anchors at one point the size delta is the whole size; with stretched anchors it
  // would add to the parent's span.
  rect->SetAnchorMax(rect->anchorMin());
  rect->SetSizeDelta(*size);
  return true;
}

}  // namespace engine
