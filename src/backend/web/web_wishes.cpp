// Reading navigator.languages and the reduced-motion media query.
#include "backend/web/web_wishes.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace {

// clang-format off
EM_JS(char*, horde_browser_languages, (), {
  const list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
  const text = list.join(",");
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

// A browser without matchMedia counts as not asking for reduced motion.
EM_JS(int, horde_prefers_reduced_motion, (), {
  return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
});
// clang-format on

}  // namespace

namespace backend {

// The list crosses from JS as one string joined by commas: "de-DE,de,en" is split back into three
// tags in the same order.
std::vector<std::string> BrowserLanguages() {
  char* text = horde_browser_languages();
  std::vector<std::string> tags;
  std::string tag;
  for (const char* c = text; c && *c; ++c) {
    if (*c == ',') {
      // A browser that names no language sends an empty string, which must give an empty list and
      // not one empty tag.
      if (!tag.empty()) tags.push_back(tag);
      tag.clear();
    } else {
      tag += *c;
    }
  }
  // No comma follows the last tag, so the loop leaves it here.
  if (!tag.empty()) tags.push_back(tag);
  // The JS side made the text with _malloc and leaves it to the caller.
  std::free(text);
  return tags;
}

bool BrowserPrefersReducedMotion() {
  return horde_prefers_reduced_motion() != 0;
}

}  // namespace backend
