// What a screen's texts look like once drawn: each shown label's ink, laid out by the renderer's
// own text layouter, and the problems a player would see: two texts over each other, and a text
// that leaves the box it is written on (a card, a pill, a button) or the screen.
#pragma once

#include <fmt/format.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "backend/gl/font_atlas.h"
#include "backend/gl/text_layout.h"
#include "backend/gl/utf8.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace test {

/// A rectangle in screen pixels from the bottom-left.
struct ScreenBox {
  glm::vec2 min{0.0f}, max{0.0f};
  bool Overlaps(const ScreenBox& other, float slack) const {
    return min.x + slack < other.max.x && other.min.x + slack < max.x && min.y + slack < other.max.y &&
           other.min.y + slack < max.y;
  }
  bool Holds(const ScreenBox& inner, float slack) const {
    return inner.min.x >= min.x - slack && inner.min.y >= min.y - slack && inner.max.x <= max.x + slack &&
           inner.max.y <= max.y + slack;
  }
  ScreenBox Intersection(const ScreenBox& other) const {
    return {glm::max(min, other.min), glm::min(max, other.max)};
  }
};

/// The object's path of names from its root, for messages.
inline std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

inline ScreenBox BoxOf(const engine::RectTransform& rect) {
  const engine::UiRect r = rect.screenRect();
  return {r.min, r.max()};
}

class ScreenLayout {
 public:
  /// Pixels of slack in every test, for rounding.
  static constexpr float kSlack = 1.0f;
  /// A text on a sliced box (a pill, a card, a button) keeps off its rounded ends: at least this
  /// share of the slice border from its left and right edges.
  static constexpr float kRoundEndShare = 0.5f;

  ScreenLayout() {
    std::string error;
    loaded_ = font_.Load(backend::FontAtlas::DefaultPath(backend::FontFace::kRegular),
                         backend::FontAtlas::DefaultPath(backend::FontFace::kBold), &error);
    error_ = error;
  }
  bool loaded() const { return loaded_; }

  /// Lays the texts out with the fonts the window uses for `language` (a second one for Japanese
  /// and Chinese). False, with the error, when that font cannot be read.
  bool UseLanguage(const std::string& language) {
    std::string error;
    const bool ok =
        font_.SetFallback(backend::FontAtlas::FallbackPath(language, backend::FontFace::kRegular),
                          backend::FontAtlas::FallbackPath(language, backend::FontFace::kBold), &error);
    error_ = error;
    return ok;
  }
  const std::string& error() const { return error_; }

  /// How many lines a label takes as the renderer lays it out in its box.
  int LinesOf(const engine::Text& text) {
    const engine::RectTransform* rect = text.rectTransform();
    if (!rect) return 0;
    layouter_.Layout(text.runs(), rect->rect().size, text.alignment(), layout_);
    return layout_.lineCount;
  }

  /// What the player would trip over on the screen shown now, one line each (empty: none).
  std::vector<std::string> Problems(engine::Engine& engine) {
    engine::Scene& scene = engine.scene();
    engine::RefreshCanvases(scene);
    const std::vector<engine::Graphic*> graphics = engine::GraphicsInDrawOrder(scene);
    const ScreenBox screen{
        {0.0f, 0.0f},
        {static_cast<float>(engine.screen().width), static_cast<float>(engine.screen().height)}};
    std::vector<Shown> texts;
    for (size_t i = 0; i < graphics.size(); ++i)
      if (const auto* text = dynamic_cast<const engine::Text*>(graphics[i]))
        if (auto ink = InkOf(*text)) texts.push_back({text, *ink, i});

    std::vector<std::string> problems;
    for (const Shown& shown : texts)
      if (const uint32_t missing = MissingGlyph(*shown.text))
        problems.push_back(fmt::format("\"{}\" ({}) has no glyph for U+{:04X}", shown.text->plainText(),
                                       PathOf(shown.text->gameObject()), missing));
    for (const Shown& shown : texts) {
      const auto [box, onto] = BoxUnder(*shown.text, screen);
      if (!box.Holds(shown.ink, kSlack))
        problems.push_back(fmt::format("\"{}\" ({}) leaves {}", shown.text->plainText(),
                                       PathOf(shown.text->gameObject()), onto));
    }
    for (size_t a = 0; a < texts.size(); ++a)
      for (size_t b = a + 1; b < texts.size(); ++b) {
        if (!texts[a].ink.Overlaps(texts[b].ink, kSlack)) continue;
        const ScreenBox both = texts[a].ink.Intersection(texts[b].ink);
        if (CoveredBetween(graphics, texts[a].order, texts[b].order, both)) continue;
        problems.push_back(fmt::format("\"{}\" ({}) runs into \"{}\" ({})", texts[a].text->plainText(),
                                       PathOf(texts[a].text->gameObject()), texts[b].text->plainText(),
                                       PathOf(texts[b].text->gameObject())));
      }
    return problems;
  }

 private:
  /// The first character of a label that its fonts lack (it would show as '?'), or 0.
  uint32_t MissingGlyph(const engine::Text& text) {
    for (const engine::TextRun& run : text.runs()) {
      const backend::FontFace face = run.style.bold ? backend::FontFace::kBold : backend::FontFace::kRegular;
      const backend::Glyph* question = &font_.Find(face, '?');
      for (size_t at = 0; at < run.text.size();) {
        const uint32_t c = backend::DecodeUtf8(run.text, at);
        if (c != '?' && c != ' ' && c != '\n' && &font_.Find(face, c) == question) return c;
      }
    }
    return 0;
  }

  struct Shown {
    const engine::Text* text;
    ScreenBox ink;
    size_t order;
  };

  /// The ink of a shown label in screen pixels; nothing for one that draws nothing. A label's
  /// drop shadow (an object named "Shadow") is its face's, and is left out.
  std::optional<ScreenBox> InkOf(const engine::Text& text) {
    const engine::RectTransform* rect = text.rectTransform();
    if (!rect || text.plainText().empty() || text.gameObject().name() == "Shadow") return std::nullopt;
    if (text.EffectiveColor().w <= 0.0f || engine::CanvasGroup::AlphaAt(text.gameObject()) <= 0.0f)
      return std::nullopt;
    const engine::UiRect box = rect->rect();
    layouter_.Layout(text.runs(), box.size, text.alignment(), layout_);
    if (layout_.quads.empty()) return std::nullopt;
    // A glyph's quad carries the distance field's spread around its ink.
    const float pad = static_cast<float>(backend::FontAtlas::kPadding) /
                      static_cast<float>(backend::FontAtlas::kBakePixels) *
                      static_cast<float>(text.fontSize());
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const backend::TextQuad& quad : layout_.quads)
      for (const glm::vec2& corner : quad.corners) {
        lo = glm::min(lo, corner);
        hi = glm::max(hi, corner);
      }
    lo += pad;
    hi -= pad;
    const glm::mat4& toScreen = text.transform().localToWorld();
    const glm::vec2 a(toScreen * glm::vec4(box.min + lo, 0.0f, 1.0f));
    const glm::vec2 b(toScreen * glm::vec4(box.min + hi, 0.0f, 1.0f));
    return ScreenBox{glm::min(a, b), glm::max(a, b)};
  }

  /// The box a label is written on: the nearest object above it with a shown image (less its
  /// rounded ends when the image is sliced), or the screen; and its name.
  static std::pair<ScreenBox, std::string> BoxUnder(const engine::Text& text, const ScreenBox& screen) {
    for (const engine::Transform* t = text.transform().parent(); t; t = t->parent()) {
      const auto* image = t->gameObject().GetComponent<engine::Image>();
      const auto* rect = t->gameObject().GetComponent<engine::RectTransform>();
      if (!image || !rect || !image->isActiveAndEnabled() || image->EffectiveColor().w <= 0.0f) continue;
      ScreenBox box = BoxOf(*rect);
      if (box.Holds(screen, kSlack)) break;  // a full-screen dimmer: the screen itself
      if (image->sliceBorder() > 0.0f && rect->rect().size.x > 0.0f) {
        const float toScreen = (box.max.x - box.min.x) / rect->rect().size.x;
        const float ends = image->sliceBorder() * kRoundEndShare * toScreen;
        box.min.x += ends;
        box.max.x -= ends;
      }
      return {box, PathOf(t->gameObject())};
    }
    return {screen, "the screen"};
  }

  /// Whether an opaque image drawn after the first label and before the second hides `area`.
  static bool CoveredBetween(const std::vector<engine::Graphic*>& graphics, size_t first, size_t second,
                             const ScreenBox& area) {
    for (size_t i = first + 1; i < second; ++i) {
      const auto* image = dynamic_cast<const engine::Image*>(graphics[i]);
      if (!image || !image->rectTransform()) continue;
      const float alpha = image->EffectiveColor().w * engine::CanvasGroup::AlphaAt(image->gameObject());
      if (alpha >= 0.99f && BoxOf(*image->rectTransform()).Holds(area, 0.0f)) return true;
    }
    return false;
  }

  backend::FontAtlas font_;
  backend::TextLayouter layouter_{font_};
  backend::TextLayout layout_;
  bool loaded_ = false;
  std::string error_;
};

}  // namespace test
