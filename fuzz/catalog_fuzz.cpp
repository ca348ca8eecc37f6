// Fuzzes the .mo catalog reader: any bytes are either read or refused with a reason, within the
// memory of a small multiple of their size (run with -rss_limit_mb); what is read has a plural
// rule that picks a form within its count, and its look-ups read nothing outside it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/locale/catalog.h"
#include "engine/locale/plural_rule.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "catalog_fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto catalog = engine::Catalog::FromMo(std::span<const std::uint8_t>(data, size), &error);
  if (!catalog) {
    if (error.empty()) Fail("refused without a reason");
    return 0;
  }
  // Each entry takes 8 bytes in each of the two tables.
  if (catalog->size() > size / 8) Fail("more entries than the file has room for");
  const engine::PluralRule& rule = catalog->plural();
  if (rule.forms() < 1 || rule.forms() > engine::PluralRule::kMaxForms) Fail("a plural count out of range");
  for (const std::uint64_t n : {0ull, 1ull, 2ull, 5ull, 11ull, 22ull, 101ull, 1000000ull, ~0ull}) {
    const int form = rule.FormOf(n);
    if (form < 0 || form >= rule.forms()) Fail("a plural form out of range");
  }
  static_cast<void>(catalog->Header("Plural-Forms"));
  for (const char* msgid : {"", "PLAY", "k0", "%d key"}) {
    if (const std::string* found = catalog->Find(msgid); found && found->empty())
      Fail("an empty translation");
    static_cast<void>(catalog->Find(msgid, "switch"));
    for (const std::uint64_t n : {0ull, 1ull, 3ull})
      if (const std::string* form = catalog->FindPlural(msgid, n); form && form->empty())
        Fail("an empty form");
  }
  return 0;
}
