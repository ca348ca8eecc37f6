// The words of the language in use: the active catalog, looked up by the English text. Without a
// catalog (English, or a language whose file is missing) every text is its own translation.
// Main thread only.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/locale/catalog.h"

namespace engine::locale {

/// Puts `catalog` in use for the language `code` ("de", "pt_BR"); `catalog` may be empty (English).
void Use(std::string code, std::optional<Catalog> catalog);
/// Back to English, no catalog.
void ResetForTests();

/// The language in use ("en" when none was set).
const std::string& Language();
/// Counts the changes of language, so that what was made from the words can tell it is stale.
uint64_t Generation();

/// The translation of `msgid` (xgettext keyword Tr), or `msgid` itself.
std::string Tr(const char* msgid);
/// The same in a context that tells two uses of one English word apart (keyword TrC:1c,2).
std::string TrC(const char* context, const char* msgid);
/// The form of a counted text for `n` (keyword TrN:1,2): `singular` or `plural` in English.
std::string TrN(const char* singular, const char* plural, uint64_t n);

/// Marks a text for the catalog where it is written (keyword TrMark), in a table say; it is
/// translated with Tr where it is shown.
constexpr const char* TrMark(const char* msgid) {
  return msgid;
}

/// Fills a printf-style pattern: %d and %s take the next argument, %1$d / %2$s a numbered one,
/// %% is a percent sign. A pattern comes from a catalog, so it is never trusted: an argument
/// that is missing reads as empty, and any other % sequence stays as it is written.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace engine::locale
