// A UI text label: a string in a font size, colour and alignment, with the rich-text subset.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace engine {

enum class TextAlignment : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text : public Graphic {
 public:
  Text() { AddKind(kKindText); }
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  /// Pixels in canvas units; at least 1.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
  /// With rich text off, tags are shown as they are written.
  bool richText() const { return richText_; }
  void SetRichText(bool rich) { richText_ = rich; }

  /// The styled runs to draw, starting from the label's colour and font size.
  std::vector<TextRun> runs() const;
  /// The text as read on the screen: without tags when rich text is on.
  std::string plainText() const;

 private:
  std::string text_;
  int fontSize_ = 36;
  TextAlignment alignment_ = TextAlignment::MiddleCenter;
  bool richText_ = true;
};

template <>
inline constexpr uint16_t kKindOf<Text> = kKindText;

}  // namespace engine
