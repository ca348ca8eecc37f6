// A screen-space canvas: the root of a UI hierarchy, covering the screen and scaled from a
// reference resolution so that layouts made for 1080 x 1920 fit other screens.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {

struct Screen;

/// A root canvas (one with no Canvas above it) places its object at the screen centre with a
/// uniform scale of `scaleFactor`, so that its children's world positions are screen pixels and
/// their local units are canvas units. The scale blends the width and height ratios to the
/// reference resolution geometrically: scale = 2^lerp(log2(w / refW), log2(h / refH), match),
/// with match 0 following the width, 1 the height and 0.5 (the default) both equally.
/// The canvas follows screen-size changes in Refresh, which the event system calls before each
/// frame's hit tests and the canvas calls after LateUpdate. A canvas below another canvas is laid
/// out like any other RectTransform.
class Canvas : public Component {
 public:
  Canvas() { AddKind(kKindCanvas); }
  ~Canvas() override;
  glm::vec2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(glm::vec2 resolution);
  /// 0 matches the width, 1 the height.
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);
  /// Root canvases draw (and are hit) in ascending order; ties keep creation order.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  bool isRootCanvas() const;
  /// Canvas units to screen pixels, as last applied.
  float scaleFactor();
  /// The canvas rectangle in canvas units, centred on the canvas origin.
  UiRect rect();

  /// Applies the current screen size if it changed, keeping the children's anchored positions.
  void Refresh();

  static float ScaleFactorFor(const Screen& screen, glm::vec2 referenceResolution, float match);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override { Refresh(); }

 private:
  void Apply(glm::vec2 screen, float scale);
  void Unlist();

  glm::vec2 referenceResolution_{1080.0f, 1920.0f};
  float match_ = 0.5f;
  int sortingOrder_ = 0;
  bool applied_ = false;
  glm::vec2 screen_{0.0f};
  float scale_ = 1.0f;
  bool listed_ = false;  // among the engine's enabled canvases
};

template <>
inline constexpr uint16_t kKindOf<Canvas> = kKindCanvas;

/// Refreshes every active root canvas of the scene (without walking the scene's objects).
void RefreshCanvases(Scene& scene);

/// A new root object with a Canvas and a RectTransform.
GameObject& CreateCanvas(Scene& scene, std::string name);

}  // namespace engine
