// Which of the shipped languages a player wants: from the system's settings (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG) or a browser's list (navigator.languages), matched to the codes there are.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::locale {

/// The languages the environment asks for, most wanted first, as codes like "de_DE" or "pt_BR"
/// (the encoding and modifier dropped: "de_DE.UTF-8@euro" is "de_DE"). Empty for the C locale.
/// A platform that says otherwise (a browser's navigator.languages) has said so with
/// SetSystemLanguages.
std::vector<std::string> SystemLanguages();
/// The platform's own list of language tags ("de-DE", "en"), which SystemLanguages gives from now
/// on, normalized, instead of the environment's.
void SetSystemLanguages(const std::vector<std::string>& tags);

/// A language tag as a catalog code: "pt-BR" and "pt_BR.UTF-8" are "pt_BR", "DE" is "de".
std::string NormalizeCode(std::string_view tag);

/// The first of `wanted` that `available` has: the whole code, else its language alone ("de_AT"
/// takes "de", "pt_PT" takes "pt_BR"), trying each wanted code in turn. Empty when none matches.
std::string BestMatch(std::span<const std::string> wanted, std::span<const std::string_view> available);

}  // namespace engine::locale
