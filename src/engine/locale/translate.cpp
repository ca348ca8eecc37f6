// The active catalog and the safe filling of translated patterns.
#include "engine/locale/translate.h"

#include <optional>
#include <vector>

namespace engine::locale {

namespace {

// Holds one process-wide language state and answers text lookups from it, falling back to the
// source text when there is no catalog or it has no usable entry. Use replaces code and catalog
// together and raises the generation; ResetForTests goes through it, so it raises the count as
// well. Lookups return copies that outlive a change of language, while the reference from Language
// shows the new code after one. Format does not touch this state and works only on the pattern and
// arguments it is given.
struct Active {
  std::string code = "en";
  std::optional<Catalog> catalog;
  uint64_t generation = 0;
};

Active& State() {
  static Active active;
  return active;
}

}  // namespace

void Use(std::string code, std::optional<Catalog> catalog) {
  Active& active = State();
  active.code = std::move(code);
  active.catalog = std::move(catalog);
  ++active.generation;
}

void ResetForTests() {
  Use("en", std::nullopt);
}

const std::string& Language() {
  return State().code;
}

uint64_t Generation() {
  return State().generation;
}

std::string Tr(const char* msgid) {
  const Active& active = State();
  if (active.catalog)
    if (const std::string* found = active.catalog->Find(msgid)) return *found;
  return msgid;
}

std::string TrC(const char* context, const char* msgid) {
  const Active& active = State();
  if (active.catalog)
    if (const std::string* found = active.catalog->Find(msgid, context)) return *found;
  return msgid;
}

std::string TrN(const char* singular, const char* plural, uint64_t n) {
  const Active& active = State();
  if (active.catalog)
    if (const std::string* found = active.catalog->FindPlural(singular, n)) return *found;
  return n == 1 ? singular : plural;
}

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
  const std::vector<std::string_view> values(args);
  std::string out;
  out.reserve(pattern.size() + 16);
  size_t next = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c != '%' || i + 1 >= pattern.size()) {
      out += c;
      continue;
    }
    if (pattern[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    size_t at = i + 1, index = next;
    bool numbered = false;
    // %N$d: a numbered argument, counted from 1.
    if (pattern[at] >= '1' && pattern[at] <= '9' && at + 2 < pattern.size() && pattern[at + 1] == '$') {
      index = static_cast<size_t>(pattern[at] - '1');
      at += 2;
      numbered = true;
    }
    if (at < pattern.size() && (pattern[at] == 'd' || pattern[at] == 's')) {
      if (index < values.size()) out += values[index];
      // A numbered argument leaves the running position alone: "%2$s %d" gives the second
      // argument, then the first.
      if (!numbered) ++next;
      i = at;
      continue;
    }
    // Only the % is written here; the loop copies what follows, so "%5.2f" comes out unchanged.
    out += c;  // not a sequence we fill: written as it is
  }
  return out;
}

}  // namespace engine::locale
