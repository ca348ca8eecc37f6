// What the browser says the player wants: the languages of navigator.languages, and whether
// the system asks for reduced motion (prefers-reduced-motion).
#pragma once

#include <string>
#include <vector>

namespace backend {

/// The browser's languages, most wanted first ("de-DE", "de", "en").
std::vector<std::string> BrowserLanguages();
/// True when the media query prefers-reduced-motion: reduce matches.
bool BrowserPrefersReducedMotion();

}  // namespace backend
