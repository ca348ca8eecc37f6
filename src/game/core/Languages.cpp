// Finding, reading and switching the catalogs, and grouping digits.
#include "game/core/Languages.h"

#include <array>

#include "engine/locale/catalog.h"
#include "engine/locale/language_choice.h"
#include "engine/locale/translate.h"
#include "engine/log/log.h"
#include "engine/platform/asset_folder.h"
#include "engine/prefs/preferences.h"
#include "game/core/Settings.h"

namespace game {

namespace {

constexpr const char* kDomain = "horde-highway";

/// The shipped language the system asks for, or English.
std::string SystemChoice() {
  // Sized from the language table, so a new row there is offered to the match without a change
  // here.
  std::array<std::string_view, std::size(kLanguages)> codes{};
  for (size_t i = 0; i < codes.size(); ++i) codes[i] = kLanguages[i].code;
  const std::string match = engine::locale::BestMatch(engine::locale::SystemLanguages(), codes);
  return match.empty() ? "en" : match;
}

}  // namespace

// The result points into the constant table, so it stays valid and its address identifies the
// language.
const LanguageInfo* FindLanguage(std::string_view code) {
  for (const LanguageInfo& language : kLanguages)
    if (language.code == code) return &language;
  return nullptr;
}

const LanguageInfo& CurrentLanguage() {
  const LanguageInfo* language = FindLanguage(engine::locale::Language());
  // Row 0 must stay English: it is the fallback here, and FormatCount recognises English by its
  // address.
  return language ? *language : kLanguages[0];
}

std::string WantedLanguage(const engine::Preferences& prefs) {
  const std::string stored = prefs.GetString(settings::kLanguage);
  // A stored code that is no longer in the table counts as no choice, and the system's language
  // decides.
  if (FindLanguage(stored)) return stored;
  return SystemChoice();
}

void ApplyLanguage(const engine::Preferences& prefs) {
  const std::string wanted = WantedLanguage(prefs);
  // The comparison spares reading the catalog file again at every scene. After a failed read
  // English is in use, so a wanted "de" is tried again at the next call.
  if (wanted != engine::locale::Language()) UseLanguage(wanted);
}

bool UseLanguage(std::string_view code) {
  // English needs no catalog, as the source texts are English. An unknown code also ends in
  // English but returns false, and no path is built from it.
  if (code == "en" || !FindLanguage(code)) {
    engine::locale::Use("en", std::nullopt);
    return code == "en";
  }
  // For "de" this gives de/LC_MESSAGES/horde-highway.mo under the locale folder.
  const std::filesystem::path file = engine::AssetFolder(engine::AssetKind::Locale) / std::string(code) /
                                     "LC_MESSAGES" / (std::string(kDomain) + ".mo");
  std::string error;
  auto catalog = engine::Catalog::Read(file.string(), &error);
  if (!catalog) {
    engine::Log().error("language {}: {} ({}); the game speaks English", code, error, file.string());
    engine::locale::Use("en", std::nullopt);
    return false;
  }
  engine::locale::Use(std::string(code), std::move(catalog));
  return true;
}

std::string FormatCount(long long count) {
  return &CurrentLanguage() == &kLanguages[0] ? std::to_string(count) : FormatGrouped(count);
}

std::string FormatGrouped(long long number) {
  std::string digits = std::to_string(number);
  const bool negative = digits.front() == '-';
  // The sign must not count as a digit: -123 would otherwise have four characters and come out as
  // "-.123" in German.
  if (negative) digits.erase(0, 1);
  const LanguageInfo& language = CurrentLanguage();
  // Separators go in from the right, so the positions still to come do not shift, even when a
  // separator takes several bytes. In German 1234567 is split at 4, then at 1, giving 1.234.567;
  // in Spanish 1234 has fewer than five digits and stays whole.
  if (!language.thousands.empty() && static_cast<int>(digits.size()) >= language.groupFrom)
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
      digits.insert(static_cast<size_t>(i), language.thousands);
  return negative ? "-" + digits : digits;
}

}  // namespace game
