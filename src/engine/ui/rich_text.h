// The rich-text subset of UI labels: bold, italic, colour and size tags, split into styled runs.
#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextStyle {
  glm::vec4 color{1.0f};
  float size = 36.0f;
  bool bold = false;
  bool italic = false;
  bool operator==(const TextStyle&) const = default;
};

/// A stretch of text drawn in one style.
struct TextRun {
  std::string text;
  TextStyle style;
  bool operator==(const TextRun&) const = default;
};

/// Splits `text` into runs, starting from `base`. Tags: <b>, <i>, <color=V> and <size=N>, each
/// closed by </b>, </i>, </color>, </size>. V is #RRGGBB, #RRGGBBAA, #RGB, #RGBA or a colour name
/// (aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey/gray, lightblue, lime, magenta,
/// maroon, navy, olive, orange, purple, red, silver, teal, white, yellow), optionally in quotes;
/// N is a positive number of pixels. Tag names and colour names ignore case. Anything else that
/// looks like a tag, a bad value, or a closing tag with nothing open of its kind stays as text.
/// Tags left open apply to the end. Adjacent runs of one style are merged; empty runs are dropped.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base);

/// The text without its tags: the concatenation of the runs.
std::string StripRichText(std::string_view text);

/// A colour value of a <color> tag, or nothing when it is not one.
std::optional<glm::vec4> ParseRichTextColor(std::string_view value);

}  // namespace engine
