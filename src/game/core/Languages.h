// The languages the game speaks: each one's catalog code, its own name for the settings, and how
// it writes a count; and the choice among them, from the store or else the system.
#pragma once

#include <array>
#include <iterator>
#include <string>
#include <string_view>

namespace engine {
class Preferences;
}

namespace game {

struct LanguageInfo {
  std::string_view code;  // the catalog's: po/CODE.po
  std::string_view name;  // in the language itself
  /// What goes between groups of three digits of a count ("." in German).
  std::string_view thousands;
  /// Counts of fewer digits go ungrouped: Spanish and Polish write 1234 but 12 345.
  int groupFrom;
};

// clang-format off
inline constexpr LanguageInfo kLanguages[] = {
    {"en", "English", ",", 4},
    {"de", "Deutsch", ".", 4},
    {"es", "Español", ".", 5},
    {"fr", "Français", "\u202f", 4},
    {"it", "Italiano", ".", 4},
    {"pl", "Polski", "\u00a0", 5},
    {"pt_BR", "Português (Brasil)", ".", 4},
    {"ru", "Русский", "\u00a0", 5},
    {"tr", "Türkçe", ".", 4},
    {"ja", "日本語", ",", 4},
    {"zh_CN", "简体中文", ",", 4},
};
// clang-format on

/// The stored choices of the "Language" value: "" (the system's) and every code.
inline constexpr auto kLanguageChoices = [] {
  std::array<std::string_view, std::size(kLanguages) + 1> choices{};
  for (size_t i = 0; i < std::size(kLanguages); ++i) choices[i + 1] = kLanguages[i].code;
  return choices;
}();

/// The language in use now.
const LanguageInfo& CurrentLanguage();
/// The row of `code`, or nullptr.
const LanguageInfo* FindLanguage(std::string_view code);

/// The language the player chose in the store, or else the one the system asks for, or English.
std::string WantedLanguage(const engine::Preferences& prefs);
/// Puts the wanted language's catalog in use unless it already is; a catalog that cannot be read
/// is logged and the game speaks English. Called as each scene is built.
void ApplyLanguage(const engine::Preferences& prefs);
/// Reads the catalog of `code` from the game's locale folder and puts it in use (English: none).
/// False, with the reason logged, when the file is missing or damaged.
bool UseLanguage(std::string_view code);

/// A number as the language in use groups its digits: 30,000 in English, 30.000 in German.
std::string FormatGrouped(long long number);
/// A coin total on a counter: grouped as FormatGrouped (123.456, 123 456), but in plain digits in
/// English (123456), as the counters have always read there.
std::string FormatCount(long long count);

}  // namespace game
