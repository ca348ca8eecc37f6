// Text: runs and plain text of a label.
#include "engine/ui/text.h"

namespace engine {

std::vector<TextRun> Text::runs() const {
  const TextStyle base{color(), static_cast<float>(fontSize_), false, false};
  if (!richText_) {
    if (text_.empty()) return {};
    return {TextRun{text_, base}};
  }
  return ParseRichText(text_, base);
}

std::string Text::plainText() const {
  if (!richText_) return text_;
  return StripRichText(text_);
}

}  // namespace engine
