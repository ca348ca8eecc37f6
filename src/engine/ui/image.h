// A UI image: a named sprite tinted by a colour, optionally shown only in part (a filled bar or dial).
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

/// None shows the whole sprite; the others show the fraction fillAmount of it.
enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };
/// Where the fill starts. Horizontal uses Left or Right, Vertical Bottom or Top; Radial360 starts
/// from the centre's direction towards this edge.
enum class FillOrigin : uint8_t { Bottom, Right, Top, Left };

class Image : public Graphic {
 public:
  Image() { AddKind(kKindImage); }
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }

  float fillAmount() const { return fillAmount_; }
  /// Clamped to 0..1 on every write (NaN reads as 0).
  void SetFillAmount(float amount);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
  /// Direction of a radial fill, seen on the screen.
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

  /// Whether the point `uv` (0..1 across the image's rectangle, from its lower-left corner) is in
  /// the shown part. Drawing and tests use it.
  bool FillCovers(glm::vec2 uv) const;

  /// Nine-slice drawing: with a border above 0 (canvas units) the sprite's corners keep that size on
  /// the screen while its edges and middle stretch. It needs the sprite's border in pixels
  /// (SpriteSizes::RegisterBorder); without one, or with a border of 0, the whole sprite stretches.
  float sliceBorder() const { return sliceBorder_; }
  void SetSliceBorder(float border) { sliceBorder_ = border > 0.0f ? border : 0.0f; }

  /// Sizes the rectangle to the sprite's registered size, collapsing the anchors onto anchorMin.
  /// False (logged, nothing changed) for a sprite with no registered size or without a RectTransform.
  bool SetNativeSize();

 private:
  std::string sprite_;
  float fillAmount_ = 1.0f;
  FillMethod fillMethod_ = FillMethod::None;
  FillOrigin fillOrigin_ = FillOrigin::Left;
  bool fillClockwise_ = true;
  float sliceBorder_ = 0.0f;
};

template <>
inline constexpr uint16_t kKindOf<Image> = kKindImage;

}  // namespace engine
