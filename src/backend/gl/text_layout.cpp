// Text layout: code points to positioned glyph quads.
#include "backend/gl/text_layout.h"

#include <algorithm>

#include "backend/gl/utf8.h"

namespace backend {

namespace {

constexpr float kItalicSlant = 0.2f;  // horizontal shift per unit of height

FontFace FaceOf(const engine::TextStyle& style) {
  return style.bold ? FontFace::kBold : FontFace::kRegular;
}

}  // namespace

float TextLayouter::LineHeight(float size) const {
  const FontFace face = FontFace::kRegular;
  return size * (font_.ascent(face) - font_.descent(face) + font_.lineGap(face));
}

void TextLayouter::CloseLine(size_t begin, size_t end, float fallbackSize,
                             std::span<const engine::TextRun> runs) {
  Line line{begin, end, 0.0f, 0.0f};
  for (size_t i = begin; i < end; ++i) {
    const Item& item = items_[i];
    line.size = std::max(line.size, runs[item.run].style.size);
    if (item.codepoint != ' ') line.width = std::max(line.width, item.x + item.advance);
  }
  if (line.size == 0.0f) line.size = fallbackSize;
  lines_.push_back(line);
}

void TextLayouter::BreakLines(std::span<const engine::TextRun> runs, float maxWidth) {
  items_.clear();
  lines_.clear();
  for (uint32_t r = 0; r < runs.size(); ++r) {
    const std::string& text = runs[r].text;
    for (size_t at = 0; at < text.size();) {
      uint32_t c = DecodeUtf8(text, at);
      if (c == '\t') c = ' ';
      if (c == '\r') continue;
      items_.push_back({c, r, 0.0f, 0.0f});
    }
  }

  size_t lineBegin = 0;
  size_t lastSpace = SIZE_MAX;
  float pen = 0.0f;
  float lastSize = runs.empty() ? 0.0f : runs.front().style.size;
  for (size_t i = 0; i < items_.size(); ++i) {
    Item& item = items_[i];
    const engine::TextStyle& style = runs[item.run].style;
    lastSize = style.size;
    if (item.codepoint == '\n') {
      CloseLine(lineBegin, i, style.size, runs);
      lineBegin = i + 1;
      lastSpace = SIZE_MAX;
      pen = 0.0f;
      continue;
    }
    if (i > lineBegin) {
      const Item& previous = items_[i - 1];
      if (previous.run == item.run)
        pen += font_.Kerning(FaceOf(style), previous.codepoint, item.codepoint) * style.size;
    }
    item.x = pen;
    item.advance = font_.Find(FaceOf(style), item.codepoint).advance * style.size;
    pen += item.advance;
    if (item.codepoint == ' ') {
      lastSpace = i;
      continue;
    }
    if (maxWidth <= 0.0f || pen <= maxWidth || i == lineBegin) continue;
    // Too wide: break after the last space, or before this glyph inside a long word.
    size_t next = i;
    if (lastSpace != SIZE_MAX && lastSpace >= lineBegin) {
      CloseLine(lineBegin, lastSpace, style.size, runs);
      next = lastSpace + 1;
    } else {
      CloseLine(lineBegin, i, style.size, runs);
    }
    lineBegin = next;
    lastSpace = SIZE_MAX;
    const float shift = items_[lineBegin].x;
    for (size_t k = lineBegin; k <= i; ++k) items_[k].x -= shift;
    pen = item.x + item.advance;
  }
  CloseLine(lineBegin, items_.size(), lastSize, runs);
}

void TextLayouter::Layout(std::span<const engine::TextRun> runs, glm::vec2 box,
                          engine::TextAlignment alignment, TextLayout& out) {
  out.quads.clear();
  out.lineCount = 0;
  out.extentMin = out.extentMax = glm::vec2(0.0f);
  if (runs.empty() || !font_.loaded()) return;
  BreakLines(runs, box.x);

  float total = 0.0f;
  for (const Line& line : lines_) total += LineHeight(line.size);
  const int index = static_cast<int>(alignment);
  const int vertical = index / 3, horizontal = index % 3;  // upper, middle, lower; left, centre, right
  float top = vertical == 0 ? box.y : vertical == 1 ? (box.y + total) * 0.5f : total;

  out.lineCount = static_cast<int>(lines_.size());
  out.extentMin = glm::vec2(box.x, top - total);
  out.extentMax = glm::vec2(0.0f, top);
  const FontFace metrics = FontFace::kRegular;
  for (const Line& line : lines_) {
    const float height = LineHeight(line.size);
    const float baseline = top - line.size * (font_.ascent(metrics) + font_.lineGap(metrics) * 0.5f);
    const float left = horizontal == 0   ? 0.0f
                       : horizontal == 1 ? (box.x - line.width) * 0.5f
                                         : box.x - line.width;
    out.extentMin.x = std::min(out.extentMin.x, left);
    out.extentMax.x = std::max(out.extentMax.x, left + line.width);
    for (size_t i = line.begin; i < line.end; ++i) {
      const Item& item = items_[i];
      const engine::TextStyle& style = runs[item.run].style;
      const Glyph& glyph = font_.Find(FaceOf(style), item.codepoint);
      if (glyph.size.x <= 0.0f) continue;
      const glm::vec2 lo(left + item.x + glyph.offset.x * style.size, baseline + glyph.offset.y * style.size);
      const glm::vec2 hi = lo + glyph.size * style.size;
      const float slant = style.italic ? kItalicSlant : 0.0f;
      const float shearLo = (lo.y - baseline) * slant, shearHi = (hi.y - baseline) * slant;
      TextQuad quad;
      quad.corners = {glm::vec2(lo.x + shearLo, lo.y), glm::vec2(lo.x + shearHi, hi.y),
                      glm::vec2(hi.x + shearHi, hi.y), glm::vec2(hi.x + shearLo, lo.y)};
      quad.uvMin = glyph.uvMin;
      quad.uvMax = glyph.uvMax;
      quad.color = style.color;
      out.quads.push_back(quad);
    }
    top -= height;
  }
  if (out.extentMax.x < out.extentMin.x) out.extentMin.x = out.extentMax.x = 0.0f;
}

}  // namespace backend
