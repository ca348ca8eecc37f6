// Text layout: code points to positioned glyph quads.
#include "backend/gl/text_layout.h"

#include <algorithm>

#include "backend/gl/utf8.h"

namespace backend {

namespace {

// Turns styled text runs into glyph quads inside a box. Each pass of Layout has BreakLines decode
// the runs into items_, with x measured from the line's start, and cut them into lines_ through
// CloseLine. If a word was split or the lines do not fit, the next pass repeats this with smaller
// sizes. The last pass's lines are then aligned, from the top down, and their items become quads.
// Items refer to their run by index, so the runs passed along must be the ones that BreakLines
// saw.
constexpr float kItalicSlant = 0.2f;   // horizontal shift per unit of height
constexpr float kInkOverhang = 0.04f;  // em

FontFace FaceOf(const engine::TextStyle& style) {
  return style.bold ? FontFace::kBold : FontFace::kRegular;
}

/// Kana, Han characters, fullwidth forms and CJK punctuation: a line may break beside them.
bool IsCjk(uint32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x2FFFF);
}

/// Marks that never start a line (closing brackets and stops, small kana, the long-vowel mark).
bool ClosesLine(uint32_t c) {
  constexpr uint32_t kClosing[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F, 0xFF1A, 0xFF1B,
                                   0x300D, 0x300F, 0x3011, 0xFF09, 0x30FC, 0x3041, 0x3043, 0x3045,
                                   0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x30A1, 0x30A3,
                                   0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30FB,
                                   '!',    '?',    '.',    ',',    ':',    ';',    ')',    '%'};
  return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}

/// Opening brackets, which never end a line.
bool OpensLine(uint32_t c) {
  return c == 0x300C || c == 0x300E || c == 0x3010 || c == 0xFF08 || c == '(';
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
    // Spaces do not widen the line, so trailing ones do not push centred or right-aligned text
    // aside.
    if (item.codepoint != ' ') line.width = std::max(line.width, item.x + item.advance);
  }
  // A line without items, as between two newlines, takes its height from the style at hand.
  if (line.size == 0.0f) line.size = fallbackSize;
  lines_.push_back(line);
}

bool TextLayouter::BreakLines(std::span<const engine::TextRun> runs, float maxWidth) {
  bool whole = true;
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
  size_t lastSpace = SIZE_MAX, lastBreak = SIZE_MAX;
  float pen = 0.0f;
  float lastSize = runs.empty() ? 0.0f : runs.front().style.size;
  for (size_t i = 0; i < items_.size(); ++i) {
    Item& item = items_[i];
    const engine::TextStyle& style = runs[item.run].style;
    lastSize = style.size;
    // The newline item lies between two lines and belongs to neither, so it is never drawn.
    if (item.codepoint == '\n') {
      CloseLine(lineBegin, i, style.size, runs);
      lineBegin = i + 1;
      lastSpace = lastBreak = SIZE_MAX;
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
    // Leaving before the width test lets trailing spaces hang over the edge without a break.
    if (item.codepoint == ' ') {
      lastSpace = i;
      continue;
    }
    // Between two characters of which one is Japanese or Chinese: a break in place of a space.
    if (i > lineBegin && (IsCjk(item.codepoint) || IsCjk(items_[i - 1].codepoint)) &&
        !ClosesLine(item.codepoint) && !OpensLine(items_[i - 1].codepoint) && items_[i - 1].codepoint != ' ')
      lastBreak = i;
    // A line keeps at least its first glyph however narrow the box is; breaking before it would
    // only add an empty line.
    if (maxWidth <= 0.0f || pen <= maxWidth || i == lineBegin) continue;
    // Too wide: break after the last space or before the last CJK break, or before this glyph
    // inside a long word.
    size_t next = i;
    // The later of the two candidates wins, which fills the line best and leaves no unused
    // candidate behind it, so both can be reset below.
    if (lastBreak != SIZE_MAX && lastBreak > lineBegin &&
        (lastSpace == SIZE_MAX || lastSpace < lineBegin || lastBreak > lastSpace)) {
      CloseLine(lineBegin, lastBreak, style.size, runs);
      next = lastBreak;
    } else if (lastSpace != SIZE_MAX && lastSpace >= lineBegin) {
      CloseLine(lineBegin, lastSpace, style.size, runs);
      next = lastSpace + 1;
    } else {
      CloseLine(lineBegin, i, style.size, runs);
      whole = false;
    }
    lineBegin = next;
    lastSpace = lastBreak = SIZE_MAX;
    // The glyphs carried over were measured on the old line. If the new line starts at x 70 and
    // this glyph ended at 105, it now ends at 35, and the pen goes on from there.
    const float shift = items_[lineBegin].x;
    for (size_t k = lineBegin; k <= i; ++k) items_[k].x -= shift;
    pen = item.x + item.advance;
  }
  // Runs even with no items, so there is always at least one line; a text ending in a newline gets
  // an empty last one.
  CloseLine(lineBegin, items_.size(), lastSize, runs);
  return whole;
}

// Heights are taken from each glyph's own baseline, so the result holds for a single line, the one
// case Layout asks it for.
float TextLayouter::InkHeight(std::span<const engine::TextRun> runs) {
  // A glyph's quad carries the distance field's spread around its ink.
  const float pad = static_cast<float>(FontAtlas::kPadding) / static_cast<float>(FontAtlas::kBakePixels);
  float low = 0.0f, high = 0.0f;
  bool any = false;
  for (const Item& item : items_) {
    const engine::TextStyle& style = runs[item.run].style;
    const Glyph& glyph = font_.Find(FaceOf(style), item.codepoint);
    if (glyph.size.x <= 0.0f) continue;
    const float bottom = (glyph.offset.y + pad) * style.size,
                top = (glyph.offset.y + glyph.size.y - pad) * style.size;
    // The first glyph sets both bounds: starting from 0 would count a dash between 0.2 and 0.3 em
    // as 0.3 high instead of 0.1.
    low = any ? std::min(low, bottom) : bottom;
    high = any ? std::max(high, top) : top;
    any = true;
  }
  return any ? high - low : 0.0f;
}

void TextLayouter::Layout(std::span<const engine::TextRun> runs, glm::vec2 box,
                          engine::TextAlignment alignment, TextLayout& out) {
  out.quads.clear();
  out.lineCount = 0;
  out.extentMin = out.extentMax = glm::vec2(0.0f);
  out.scale = 1.0f;
  if (runs.empty() || !font_.loaded()) return;
  // Smaller in steps while a word breaks or the lines overflow the box's height.
  float total = 0.0f;
  // Scales run 1, 0.92, 0.846 and so on to 0.606; the next, 0.558, would pass kSmallestScale, so
  // the seventh pass is kept even if it does not fit.
  for (float scale = 1.0f;; scale *= 0.92f) {
    if (scale < 1.0f) {
      // Copied from the asked runs on each pass, since scale is already the full factor and would
      // compound otherwise.
      scaled_.assign(runs.begin(), runs.end());
      for (engine::TextRun& run : scaled_) run.style.size *= scale;
    }
    const std::span<const engine::TextRun> current =
        scale < 1.0f ? std::span<const engine::TextRun>(scaled_) : runs;
    // A bold glyph's ink may reach a little past its advance: the lines keep that much room.
    float largest = 0.0f;
    for (const engine::TextRun& run : current) largest = std::max(largest, run.style.size);
    // Zero means no wrapping to BreakLines, so a positive box never goes below 1. A box 200 wide
    // with size 50 leaves 200 - 0.04 * 50 = 198.
    const float width = box.x > 0.0f ? std::max(box.x - kInkOverhang * largest, 1.0f) : 0.0f;
    const bool whole = BreakLines(current, width);
    total = 0.0f;
    for (const Line& line : lines_) total += LineHeight(line.size);
    const bool tall = box.y > 0.0f && (lines_.size() > 1 ? total > box.y : InkHeight(current) > box.y);
    // A line of one glyph or word cannot break, and may still be wider than the box.
    const bool wide = box.x > 0.0f && std::any_of(lines_.begin(), lines_.end(),
                                                  [&](const Line& line) { return line.width > width; });
    out.scale = scale;
    if ((whole && !tall && !wide) || scale * 0.92f < kSmallestScale) {
      // The quads below read sizes from runs, which must match the ones the items were measured
      // with.
      if (scale < 1.0f) runs = scaled_;
      break;
    }
  }
  const int index = static_cast<int>(alignment);
  // Relies on the order of the enum's values: 5 gives row 1 and column 2, middle right.
  const int vertical = index / 3, horizontal = index % 3;  // upper, middle, lower; left, centre, right
  float top = vertical == 0 ? box.y : vertical == 1 ? (box.y + total) * 0.5f : total;

  out.lineCount = static_cast<int>(lines_.size());
  out.extentMin = glm::vec2(box.x, top - total);
  out.extentMax = glm::vec2(0.0f, top);
  const FontFace metrics = FontFace::kRegular;
  for (const Line& line : lines_) {
    const float height = LineHeight(line.size);
    // Half the line gap goes above the ascent, the other half is left below the descent.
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
      // Shear is measured from the baseline: a corner 10 above it moves right by 2, one 5 below
      // moves left by 1.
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
