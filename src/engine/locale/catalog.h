// A compiled gettext catalog (a .mo file, as msgfmt writes it): the translations of one language,
// with its plural rule. The file comes from outside the program: every offset and length in it is
// checked against its size, and a damaged file is refused whole.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/locale/plural_rule.h"

namespace engine {

class Catalog {
 public:
  /// Larger files are refused unread.
  static constexpr size_t kMaxFileSize = 8u << 20;

  /// The catalog in `bytes`; nothing (with the reason) when they are not a whole .mo file.
  static std::optional<Catalog> FromMo(std::span<const uint8_t> bytes, std::string* error);
  /// Reads a .mo file (a regular file only).
  static std::optional<Catalog> Read(const std::string& path, std::string* error);

  /// The translation of `msgid` (in `context` when it is not empty); nullptr when there is none.
  const std::string* Find(std::string_view msgid, std::string_view context = {}) const;
  /// The form of a plural entry for `n`; nullptr when there is none.
  const std::string* FindPlural(std::string_view msgid, uint64_t n, std::string_view context = {}) const;

  size_t size() const { return entries_.size(); }
  const PluralRule& plural() const { return plural_; }
  /// A header field ("Language"), or empty.
  std::string Header(std::string_view field) const;

 private:
  struct Entry {
    std::vector<std::string> forms;
  };
  static std::string Key(std::string_view msgid, std::string_view context);

  std::unordered_map<std::string, Entry> entries_;
  std::string header_;
  PluralRule plural_;
};

}  // namespace engine
