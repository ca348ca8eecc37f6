// Reading the environment's languages and matching them.
#include "engine/locale/language_choice.h"

#include <cctype>
#include <cstdlib>
#include <optional>

namespace engine::locale {

namespace {

// Turns language tags from either a stored platform list or the environment into normalized codes,
// then picks the closest of the codes on offer. Tags pass through NormalizeCode, and those it
// empties are dropped, so the wanted list keeps only usable codes in order of preference. A list
// given to SetSystemLanguages stays in a function-local static and, once set, even to an empty
// list, replaces the environment for later SystemLanguages calls. BestMatch compares text exactly,
// so the available codes need the same spelling, as in "pt_BR".
std::string_view Language(std::string_view code) {
  return code.substr(0, code.find('_'));
}

void AddList(std::vector<std::string>& out, std::string_view list) {
  // LANGUAGE is a colon-separated list.
  for (size_t start = 0; start <= list.size();) {
    size_t end = list.find(':', start);
    if (end == std::string_view::npos) end = list.size();
    if (std::string code = NormalizeCode(list.substr(start, end - start)); !code.empty()) out.push_back(code);
    // For the last piece end is list.size(), so start passes it and the loop stops.
    start = end + 1;
  }
}

std::optional<std::vector<std::string>>& PlatformLanguages() {
  static std::optional<std::vector<std::string>> languages;
  return languages;
}

}  // namespace

void SetSystemLanguages(const std::vector<std::string>& tags) {
  std::vector<std::string> codes;
  for (const std::string& tag : tags)
    if (std::string code = NormalizeCode(tag); !code.empty()) codes.push_back(std::move(code));
  PlatformLanguages() = std::move(codes);
}

std::string NormalizeCode(std::string_view tag) {
  tag = tag.substr(0, tag.find_first_of(".@"));
  std::string code;
  bool region = false;
  for (char c : tag) {
    if (c == '-' || c == '_') {
      if (region) break;  // "zh-Hans-CN" gives "zh_HANS": what follows the second mark is left out
      region = true;
      code += '_';
      continue;
    }
    // One digit rejects the whole tag: "es-419" gives an empty code, not "es".
    if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    code += static_cast<char>(region ? std::toupper(static_cast<unsigned char>(c))
                                     : std::tolower(static_cast<unsigned char>(c)));
  }
  if (code.ends_with('_')) code.pop_back();
  if (code == "c" || code == "posix") return {};
  return code;
}

std::vector<std::string> SystemLanguages() {
  if (PlatformLanguages()) return *PlatformLanguages();
  const auto env = [](const char* name) -> std::string_view {
    const char* value = std::getenv(name);
    return value ? value : "";
  };
  std::string_view locale = env("LC_ALL");
  if (locale.empty()) locale = env("LC_MESSAGES");
  if (locale.empty()) locale = env("LANG");
  const std::string code = NormalizeCode(locale);
  std::vector<std::string> wanted;
  // As gettext does: LANGUAGE counts only when the locale is not C.
  if (code.empty()) return wanted;
  AddList(wanted, env("LANGUAGE"));
  // The locale's own code goes last, as the fallback after LANGUAGE.
  wanted.push_back(code);
  return wanted;
}

std::string BestMatch(std::span<const std::string> wanted, std::span<const std::string_view> available) {
  for (const std::string& code : wanted) {
    for (std::string_view have : available)
      if (have == code) return std::string(have);
    // This runs before the next wanted code gets its exact try: wanted "de_AT", "fr" against "fr",
    // "de" gives "de".
    for (std::string_view have : available)
      if (Language(have) == Language(code)) return std::string(have);
  }
  return {};
}

}  // namespace engine::locale
