// Building the UI vertex stream from the UI model.
#include "backend/gl/ui_draw_list.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_sizes.h"
#include "engine/ui/text.h"

namespace backend {

namespace {

// Writes the UI as one vertex stream, six vertices to a quad, with a list of runs that say which
// shading each stretch needs. Build clears both, walks the scene's graphics in draw order and
// sends images, labels and joysticks to their own Add methods, which all end in AddQuad. Label
// layouts are kept between frames by the label's address and redone when a property they depend on
// changes or the font atlas moves its glyphs. Overlay texts and rectangles join the same stream,
// so they have to be added after Build, which would drop them.
constexpr uint64_t kTextCacheFrames = 120;  // a label not drawn for this long is forgotten
// Slots as in FillOf: method, amount, origin, clockwise. The amount of 1 keeps AddQuad from
// choosing the radial shading.
const glm::vec4 kNoFill(0.0f, 1.0f, 0.0f, 0.0f);

/// The button whose face `image` is, looking at the image's object and the ones above it.
const engine::Button* ButtonOfFace(const engine::Image& image) {
  // A button whose face is another image does not end the search; a button further up may still
  // own this one.
  for (const engine::Transform* t = &image.transform(); t; t = t->parent())
    if (const engine::Button* button = t->gameObject().GetComponent<engine::Button>())
      if (button->image() == &image) return button;
  return nullptr;
}

glm::vec4 FillOf(const engine::Image& image) {
  return {static_cast<float>(image.fillMethod()), image.fillAmount(), static_cast<float>(image.fillOrigin()),
          image.fillClockwise() ? 1.0f : 0.0f};
}

}  // namespace

UiDrawList::UiDrawList(SpriteAtlas& sprites, FontAtlas& font)
    : sprites_(sprites), font_(font), layouter_(font) {
  vertices_.reserve(16384);
  runs_.reserve(256);
  overlayRuns_.resize(1);
  overlayRuns_[0].text.reserve(128);
  overlayLayout_.quads.reserve(128);
}

void UiDrawList::Build(engine::Scene& scene) {
  ++frame_;
  // An emptied atlas moved every glyph: the kept layouts point at old places.
  if (font_.generation() != fontGeneration_) {
    texts_.clear();
    fontGeneration_ = font_.generation();
  }
  vertices_.clear();
  runs_.clear();
  const engine::EventSystem* events = engine::EventSystem::current();
  const engine::Button* pressed = events ? events->pressedButton() : nullptr;
  engine::GraphicsInDrawOrder(scene, graphics_, canvases_);
  for (const engine::Graphic* graphic : graphics_) {
    if (const auto* image = engine::ComponentCast<const engine::Image>(graphic))
      AddImage(*image, pressed);
    else if (const auto* text = engine::ComponentCast<const engine::Text>(graphic))
      AddText(*text);
    else if (const auto* stick = engine::ComponentCast<const engine::Joystick>(graphic))
      AddJoystick(*stick);
  }
  // Sweeping only each 120th frame means an unused layout lasts 121 to 240 frames: one last drawn
  // in frame 119 survives frame 120 and goes in 240.
  if (frame_ % kTextCacheFrames == 0) DropStaleTexts();
}

void UiDrawList::AddImage(const engine::Image& image, const engine::Button* pressed) {
  const engine::RectTransform* rect = image.rectTransform();
  if (!rect) return;
  glm::vec4 color = image.EffectiveColor();
  // Only the button's own face takes the tint; other images below the button keep their colour.
  // Being disabled outranks being pressed.
  if (const engine::Button* button = ButtonOfFace(image)) {
    if (!button->IsInteractable())
      color *= kDisabledTint;
    else if (button == pressed)
      color *= kPressedTint;
  }
  if (color.w <= 0.0f) return;
  if (image.fillMethod() != engine::FillMethod::None && image.fillAmount() <= 0.0f) return;
  const auto world = rect->worldCorners();
  const glm::vec2 corners[4] = {glm::vec2(world[0]), glm::vec2(world[1]), glm::vec2(world[2]),
                                glm::vec2(world[3])};
  const SpriteRegion& region = sprites_.Find(image.sprite());
  const float spriteBorder = image.sliceBorder() > 0.0f ? engine::SpriteSizes::Border(image.sprite()) : 0.0f;
  // The plain block has no border to slice, so a sprite that is missing or not loaded yet is
  // stretched as one quad.
  if (spriteBorder > 0.0f && region.fromImage) {
    // The border is in canvas units; the corners carry the canvas's scale to the screen.
    const float width = rect->rect().size.x;
    // An element 100 canvas units wide that spans 200 on screen gives a scale of 2, so a border of
    // 10 becomes 20.
    const float scale = width > 0.0f ? glm::length(corners[3] - corners[0]) / width : 1.0f;
    AddSliced(corners, region, image.sliceBorder() * scale, spriteBorder, color, FillOf(image));
    return;
  }
  AddQuad(corners, region.uvMin, region.uvMax, color, FillOf(image),
          region.fromImage ? UiVertexMode::kSprite : UiVertexMode::kPlain);
}

// Cuts the element into three by three pieces: corners keep their proportions, edges stretch along
// one axis and the middle along both. Positions are built from the element's two edge vectors, so
// a rotated element stays whole.
void UiDrawList::AddSliced(const glm::vec2 (&corners)[4], const SpriteRegion& region, float border,
                           float spriteBorder, glm::vec4 color, glm::vec4 fill) {
  const glm::vec2 across = corners[3] - corners[0], up = corners[1] - corners[0];
  const glm::vec2 size(glm::length(across), glm::length(up));
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  // Corners never overlap: a small element shrinks them.
  const float b = std::min({border, size.x * 0.5f, size.y * 0.5f});
  // A border of 20 on an element 30 high is cut to 15, a shrink of 0.75; the atlas border drops by
  // the same factor, so corners show less of the sprite instead of squashing it.
  const float shrink = border > 0.0f ? b / border : 1.0f;
  const glm::vec2 uvBorder = glm::min(glm::vec2(spriteBorder * shrink / static_cast<float>(sprites_.size())),
                                      (region.uvMax - region.uvMin) * 0.5f);
  // Fractions across the element, and the atlas columns and rows they show (rows run top down).
  const float fx[4] = {0.0f, b / size.x, 1.0f - b / size.x, 1.0f};
  const float fy[4] = {0.0f, b / size.y, 1.0f - b / size.y, 1.0f};
  const float u[4] = {region.uvMin.x, region.uvMin.x + uvBorder.x, region.uvMax.x - uvBorder.x,
                      region.uvMax.x};
  // Rows go from uvMax to uvMin because fy counts from the bottom while the atlas counts from the
  // top.
  const float v[4] = {region.uvMax.y, region.uvMax.y - uvBorder.y, region.uvMin.y + uvBorder.y,
                      region.uvMin.y};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      auto at = [&](int i, int j) { return corners[0] + across * fx[i] + up * fy[j]; };
      // Each piece also carries its own fractions of the element, so a fill can be worked out
      // across the whole and not piece by piece.
      const glm::vec2 piece[4] = {at(column, row), at(column, row + 1), at(column + 1, row + 1),
                                  at(column + 1, row)};
      // uvMin is the piece's top-left in the atlas, uvMax its bottom-right.
      AddQuad(piece, {u[column], v[row + 1]}, {u[column + 1], v[row]}, color, fill, UiVertexMode::kSprite,
              {fx[column], fy[row]}, {fx[column + 1], fy[row + 1]});
    }
}

void UiDrawList::AddText(const engine::Text& text) {
  const engine::RectTransform* rect = text.rectTransform();
  if (!rect || text.text().empty()) return;
  // The group's alpha is applied to the finished quads and not compared below, so fading a label
  // does not lay it out again.
  const float alpha = engine::CanvasGroup::AlphaAt(text.gameObject());
  if (alpha <= 0.0f) return;
  const engine::UiRect box = rect->rect();

  // The address only serves as a key and is not followed. A new label at an old address is laid
  // out afresh when its properties differ.
  CachedText& cached = texts_[&text];
  const int alignment = static_cast<int>(text.alignment());
  if (!cached.complete || cached.text != text.text() || cached.fontSize != text.fontSize() ||
      cached.color != text.color() || cached.alignment != alignment || cached.rich != text.richText() ||
      cached.box != box.size) {
    cached.text = text.text();
    cached.fontSize = text.fontSize();
    cached.color = text.color();
    cached.alignment = alignment;
    cached.rich = text.richText();
    cached.box = box.size;
    const std::vector<engine::TextRun> runs = text.runs();
    // Misses that rise during the layout mean some glyphs were put off by the budget; the layout
    // is then marked incomplete and repeated the next time the label is drawn.
    const long misses = budget_ ? budget_->misses() : 0;
    layouter_.Layout(runs, box.size, text.alignment(), cached.layout);
    cached.complete = !budget_ || budget_->misses() == misses;
  }
  cached.lastUsed = frame_;

  const glm::mat4& toScreen = text.transform().localToWorld();
  // Layout positions start at the box's bottom-left corner; adding box.min here means only the
  // box's size has to match for the cache.
  auto map = [&](glm::vec2 local) { return glm::vec2(toScreen * glm::vec4(box.min + local, 0.0f, 1.0f)); };
  for (const TextQuad& quad : cached.layout.quads) {
    const glm::vec2 corners[4] = {map(quad.corners[0]), map(quad.corners[1]), map(quad.corners[2]),
                                  map(quad.corners[3])};
    glm::vec4 color = quad.color;
    color.w *= alpha;
    AddQuad(corners, quad.uvMin, quad.uvMax, color, kNoFill, UiVertexMode::kGlyph);
  }
}

void UiDrawList::AddJoystick(const engine::Joystick& stick) {
  const float alpha = engine::CanvasGroup::AlphaAt(stick.gameObject());
  const glm::vec2 center = stick.screenCenter();
  const float radius = stick.screenRadius();
  if (alpha <= 0.0f || radius <= 0.0f) return;
  AddCircle(center, radius, stick.EffectiveColor(), "circle");
  glm::vec4 knob = stick.knobColor();
  knob.w *= alpha;
  // A faint rim in the knob's colour marks the base's edge.
  AddCircle(center, radius, {knob.x, knob.y, knob.z, knob.w * 0.25f}, "ring");
  AddCircle(center + stick.knobOffset() * stick.travel(), radius * stick.knobSize(), knob, "circle");
}

void UiDrawList::AddCircle(glm::vec2 center, float radius, glm::vec4 color, std::string_view sprite) {
  if (color.w <= 0.0f) return;
  const glm::vec2 min = center - glm::vec2(radius), max = center + glm::vec2(radius);
  const glm::vec2 corners[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
  const SpriteRegion& region = sprites_.Find(sprite);
  AddQuad(corners, region.uvMin, region.uvMax, color, kNoFill, UiVertexMode::kSprite);
}

// The zero box turns off wrapping and shrinking and puts the text's top at 0, so the lines run
// down from the anchor. The returned corners are the text's bounds with the margin, whether or not
// a backing is drawn.
std::pair<glm::vec2, glm::vec2> UiDrawList::AddOverlayText(std::string_view text, const OverlayLine& line,
                                                           glm::vec4 color, glm::vec4 backing) {
  overlayRuns_[0].text.assign(text);
  overlayRuns_[0].style = engine::TextStyle{color, line.size, false, false};
  layouter_.Layout(overlayRuns_, glm::vec2(0.0f), engine::TextAlignment::UpperLeft, overlayLayout_);
  glm::vec2 topLeft = line.anchor;
  // Extents of 0 to 80 move the text 40 to the left, which puts its middle on the anchor.
  if (line.centred) topLeft.x -= (overlayLayout_.extentMin.x + overlayLayout_.extentMax.x) * 0.5f;
  const glm::vec2 margin(line.size * line.margin);
  const glm::vec2 min = topLeft + overlayLayout_.extentMin - margin;
  const glm::vec2 max = topLeft + overlayLayout_.extentMax + margin;
  if (backing.w > 0.0f) AddRect(min, max, backing);
  for (const TextQuad& quad : overlayLayout_.quads) {
    const glm::vec2 corners[4] = {topLeft + quad.corners[0], topLeft + quad.corners[1],
                                  topLeft + quad.corners[2], topLeft + quad.corners[3]};
    AddQuad(corners, quad.uvMin, quad.uvMax, quad.color, kNoFill, UiVertexMode::kGlyph);
  }
  return {min, max};
}

void UiDrawList::AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 color) {
  const glm::vec2 corners[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
  const SpriteRegion& white = sprites_.Find("");
  AddQuad(corners, white.uvMin, white.uvMax, color, kNoFill, UiVertexMode::kPlain);
}

void UiDrawList::AddQuad(const glm::vec2 (&corners)[4], glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
                         glm::vec4 fill, UiVertexMode mode, glm::vec2 fillMin, glm::vec2 fillMax) {
  // Corners: bottom-left, top-left, top-right, bottom-right; atlas rows run top to bottom.
  const UiVertex bl{corners[0], {uvMin.x, uvMax.y}, color, fillMin, fill};
  const UiVertex tl{corners[1], uvMin, color, {fillMin.x, fillMax.y}, fill};
  const UiVertex tr{corners[2], {uvMax.x, uvMin.y}, color, fillMax, fill};
  const UiVertex br{corners[3], uvMax, color, {fillMax.x, fillMin.y}, fill};
  const uint32_t first = static_cast<uint32_t>(vertices_.size());
  // Two triangles along the diagonal from bottom-left to top-right, both anticlockwise with y up.
  vertices_.insert(vertices_.end(), {bl, br, tr, bl, tr, tl});
  const bool radial =
      static_cast<engine::FillMethod>(static_cast<int>(fill.x)) == engine::FillMethod::Radial360 &&
      fill.y < 1.0f;
  // A plain quad cut by a radial fill reads the white block: such dials are few and small.
  const UiShading shading = mode == UiVertexMode::kGlyph   ? UiShading::kGlyph
                            : radial                       ? UiShading::kRadialSprite
                            : mode == UiVertexMode::kPlain ? UiShading::kPlain
                                                           : UiShading::kSprite;
  // Only the last run can take the quad: joining an earlier one would change the draw order.
  // Sprite, sprite, glyph, sprite gives runs of 12, 6 and 6.
  if (!runs_.empty() && runs_.back().shading == shading)
    runs_.back().count += 6;
  else
    runs_.push_back({first, 6, shading});
}

void UiDrawList::DropStaleTexts() {
  std::erase_if(texts_, [&](const auto& entry) { return frame_ - entry.second.lastUsed > kTextCacheFrames; });
}

}  // namespace backend
