// Rich-text parsing: one pass over the text with a stack per kind of tag.
#include "engine/ui/rich_text.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Splits marked-up text into styled runs in one left-to-right scan. ParseRichText hands the text
// between a '<' and the next '>' to StyleStack, which either changes its open tags or refuses, and
// refused characters stay plain text. On an accepted tag, the text before it goes to RunBuilder
// under the style that held until then. StripRichText runs the same parse, so both agree on what
// counts as a tag.
struct NamedColor {
  std::string_view name;
  uint32_t rgba;
};

// Packed with red in the highest byte and alpha in the lowest, the order FromRgba unpacks.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},    {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},
    {"grey", 0x808080ff},    {"gray", 0x808080ff},     {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},   {"navy", 0x000080ff},      {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff},   {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff},    {"yellow", 0xffff00ff},
}};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter for bytes outside ASCII: tolower is undefined for negative values other than
  // EOF.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

glm::vec4 FromRgba(uint32_t rgba) {
  // For orange, shift 16 gives 0xa5, so green is 165 / 255, about 0.65.
  auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xff) / 255.0f; };
  return {channel(24), channel(16), channel(8), channel(0)};
}

std::string_view Unquote(std::string_view value) {
  // Strips one matching pair only. A lone quote or a mismatched pair stays, and the value then
  // fails to parse.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

std::optional<float> ParseSize(std::string_view value) {
  value = Unquote(value);
  float size = 0.0f;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
  // The whole value must be used up: "12px" stops at the 'p' and is refused. The finite check is
  // needed because from_chars also accepts "inf" and "nan".
  if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(size) || size <= 0.0f)
    return std::nullopt;
  return size;
}

// Builds the runs as styles change.
class RunBuilder {
 public:
  void Append(std::string_view text, const TextStyle& style) {
    if (text.empty()) return;
    // Comparing with the last run merges text across tags that change nothing: "a<b></b>b" gives
    // the single run "ab".
    if (runs_.empty() || !(runs_.back().style == style)) runs_.push_back({std::string(), style});
    runs_.back().text.append(text);
  }
  std::vector<TextRun> Take() { return std::move(runs_); }

 private:
  std::vector<TextRun> runs_;
};

// The open tags; the current style is derived from them.
class StyleStack {
 public:
  explicit StyleStack(const TextStyle& base) : base_(base) {}

  TextStyle Current() const {
    TextStyle style = base_;
    // The innermost open colour or size wins, and closing it brings back the one outside.
    if (!colors_.empty()) style.color = colors_.back();
    if (!sizes_.empty()) style.size = sizes_.back();
    // A bold base stays bold whatever the tags do.
    style.bold = base_.bold || bold_ > 0;
    style.italic = base_.italic || italic_ > 0;
    return style;
  }

  /// Applies the tag between the angle brackets; false when it is not a tag of the subset.
  bool Apply(std::string_view tag) {
    if (EqualsIgnoringCase(tag, "b")) return Open(bold_);
    if (EqualsIgnoringCase(tag, "i")) return Open(italic_);
    if (EqualsIgnoringCase(tag, "/b")) return Close(bold_);
    if (EqualsIgnoringCase(tag, "/i")) return Close(italic_);
    if (EqualsIgnoringCase(tag, "/color")) return Pop(colors_);
    if (EqualsIgnoringCase(tag, "/size")) return Pop(sizes_);
    // Splits at the first '=' without trimming, so "color =red" has the name "color " and stays as
    // text.
    const size_t equals = tag.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string_view name = tag.substr(0, equals);
    const std::string_view value = tag.substr(equals + 1);
    if (EqualsIgnoringCase(name, "color")) {
      auto color = ParseRichTextColor(value);
      // Pushed only when valid, so a refused tag leaves the stack as it was.
      if (color) colors_.push_back(*color);
      return color.has_value();
    }
    if (EqualsIgnoringCase(name, "size")) {
      auto size = ParseSize(value);
      if (size) sizes_.push_back(*size);
      return size.has_value();
    }
    return false;
  }

 private:
  static bool Open(int& depth) {
    ++depth;
    return true;
  }
  static bool Close(int& depth) {
    // Refusing here makes a stray closing tag show as text and keeps the depth from going below
    // zero.
    if (depth == 0) return false;
    --depth;
    return true;
  }
  template <class T>
  static bool Pop(std::vector<T>& stack) {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }

  TextStyle base_;
  std::vector<glm::vec4> colors_;
  std::vector<float> sizes_;
  // Counters, not flags: after <b><b></b> the depth is 1 and text is still bold. Kinds are tracked
  // apart, so tags may overlap: in <b><i>x</b>y</i> the y is italic only.
  int bold_ = 0;
  int italic_ = 0;
};

}  // namespace

std::optional<glm::vec4> ParseRichTextColor(std::string_view value) {
  value = Unquote(value);
  if (!value.empty() && value.front() == '#') {
    const std::string_view digits = value.substr(1);
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8)
      return std::nullopt;
    const bool shortForm = digits.size() <= 4;
    const size_t channels = shortForm ? digits.size() : digits.size() / 2;
    // Starting from ones leaves alpha opaque when only three channels are given.
    glm::vec4 color(1.0f);
    for (size_t c = 0; c < channels; ++c) {
      // The short form reads each digit twice: "#f80" gives 255, 136 and 0. In the long form
      // channel 1 of "#ff8000" reads digits 2 and 3, giving 128.
      int hi = HexDigit(digits[shortForm ? c : 2 * c]);
      int lo = HexDigit(digits[shortForm ? c : 2 * c + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      color[static_cast<int>(c)] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return color;
  }
  for (const NamedColor& named : kNamedColors)
    if (EqualsIgnoringCase(value, named.name)) return FromRgba(named.rgba);
  return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) {
  RunBuilder runs;
  StyleStack styles(base);
  size_t plainFrom = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos) break;  // no tag can follow: the rest is text
    // Taken before Apply changes the stack, since the pending text belongs to the old style.
    const TextStyle before = styles.Current();
    if (!styles.Apply(text.substr(i + 1, close - i - 1))) {
      // In "a < b <b>c" the first '<' pairs with the only '>' and is refused; moving one character
      // on lets the scan reach the real <b>. plainFrom stays put, so the literal '<' is kept.
      ++i;  // a literal '<'; a tag may still start after it
      continue;
    }
    runs.Append(text.substr(plainFrom, i - plainFrom), before);
    // For "ab<b>c" the '<' is at 2 and the '>' at 4, so "ab" is stored and plain text resumes at
    // 5.
    i = plainFrom = close + 1;
  }
  // Flushes the tail. If the text ends with a tag this is empty, and Append drops it.
  runs.Append(text.substr(plainFrom), styles.Current());
  return runs.Take();
}

std::string StripRichText(std::string_view text) {
  std::string plain;
  for (const TextRun& run : ParseRichText(text, TextStyle{})) plain += run.text;
  return plain;
}

}  // namespace engine
