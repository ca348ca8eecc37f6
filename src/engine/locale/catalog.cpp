// Reading .mo files: a header of seven 32-bit words, two tables of (length, offset) pairs, and the
// strings they point at. Plural entries hold their forms separated by NULs; an entry with a
// context is keyed "context\x04msgid".
#include "engine/locale/catalog.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/platform/data_file.h"

namespace engine {

namespace {

constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kMagicSwapped = 0xde120495;
constexpr char kContextEnd = '\x04';

class Reader {
 public:
  Reader(std::span<const uint8_t> bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}
  bool Word(uint64_t at, uint32_t& out) const {
    if (at > bytes_.size() || bytes_.size() - at < 4) return false;
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const uint32_t byte = bytes_[static_cast<size_t>(at) + static_cast<size_t>(swapped_ ? 3 - i : i)];
      value |= byte << (8 * i);
    }
    out = value;
    return true;
  }
  /// The string of a table entry at `at`: its length and offset, both inside the file.
  bool String(uint64_t at, std::string_view& out) const {
    uint32_t length = 0, offset = 0;
    if (!Word(at, length) || !Word(at + 4, offset)) return false;
    if (offset > bytes_.size() || bytes_.size() - offset < uint64_t{length}) return false;
    out = std::string_view(reinterpret_cast<const char*>(bytes_.data()) + offset, length);
    return true;
  }

 private:
  std::span<const uint8_t> bytes_;
  bool swapped_;
};

std::vector<std::string> SplitForms(std::string_view text) {
  std::vector<std::string> forms;
  for (size_t start = 0;;) {
    const size_t end = text.find('\0', start);
    forms.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return forms;
}

}  // namespace

std::string Catalog::Key(std::string_view msgid, std::string_view context) {
  if (context.empty()) return std::string(msgid);
  std::string key(context);
  key += kContextEnd;
  key += msgid;
  return key;
}

std::optional<Catalog> Catalog::FromMo(std::span<const uint8_t> bytes, std::string* error) {
  const auto fail = [&](std::string why) -> std::optional<Catalog> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (bytes.size() > kMaxFileSize) return fail("the catalog is too large");
  if (bytes.size() < 28) return fail("too short for a catalog");
  uint32_t magic = 0;
  Reader(bytes, false).Word(0, magic);
  if (magic != kMagic && magic != kMagicSwapped) return fail("not a .mo catalog");
  const Reader reader(bytes, magic == kMagicSwapped);
  uint32_t revision = 0, count = 0, originals = 0, translations = 0;
  reader.Word(4, revision);
  reader.Word(8, count);
  reader.Word(12, originals);
  reader.Word(16, translations);
  if ((revision >> 16) > 1) return fail(fmt::format("catalog revision {} is unknown", revision >> 16));
  // Each entry takes 8 bytes in each table: a count beyond the file cannot be true.
  if (uint64_t{count} * 8 > bytes.size()) return fail("the catalog's entry count exceeds the file");

  Catalog catalog;
  catalog.entries_.reserve(count);
  // Entries may point into one another's strings, and each is copied: the copies of a whole
  // catalog never take more than its file does, so overlapping ones cannot add up to gigabytes.
  uint64_t copied = 0;
  for (uint32_t i = 0; i < count; ++i) {
    std::string_view original, translation;
    if (!reader.String(uint64_t{originals} + uint64_t{i} * 8, original) ||
        !reader.String(uint64_t{translations} + uint64_t{i} * 8, translation))
      return fail(fmt::format("entry {} points outside the file", i));
    // A plural entry's msgid is "singular\0plural": it is found by its singular.
    const std::string_view key = original.substr(0, original.find('\0'));
    copied += key.size() + translation.size();
    if (copied > bytes.size()) return fail(fmt::format("entry {}'s strings overlap others", i));
    if (original.empty()) {
      catalog.header_ = std::string(translation);
      continue;
    }
    const auto forms = std::count(translation.begin(), translation.end(), '\0') + 1;
    if (forms > PluralRule::kMaxForms)
      return fail(fmt::format("entry {} has {} forms, more than {}", i, forms, PluralRule::kMaxForms));
    catalog.entries_[std::string(key)] = Entry{SplitForms(translation)};
  }
  if (const std::string forms = catalog.Header("Plural-Forms"); !forms.empty()) {
    std::string why;
    auto rule = PluralRule::Parse(forms, &why);
    if (!rule) return fail("the catalog's Plural-Forms: " + why);
    catalog.plural_ = std::move(*rule);
  }
  return catalog;
}

std::optional<Catalog> Catalog::Read(const std::string& path, std::string* error) {
  std::string bytes, why;
  const DataFileStatus status = ReadDataFile(path, kMaxFileSize, &bytes, &why);
  if (status != DataFileStatus::kOk) {
    if (error) *error = status == DataFileStatus::kMissing ? "not found" : why;
    return std::nullopt;
  }
  return FromMo({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, error);
}

const std::string* Catalog::Find(std::string_view msgid, std::string_view context) const {
  const auto found = entries_.find(Key(msgid, context));
  if (found == entries_.end() || found->second.forms.empty() || found->second.forms[0].empty())
    return nullptr;
  return &found->second.forms[0];
}

const std::string* Catalog::FindPlural(std::string_view msgid, uint64_t n, std::string_view context) const {
  const auto found = entries_.find(Key(msgid, context));
  if (found == entries_.end()) return nullptr;
  const auto form = static_cast<size_t>(plural_.FormOf(n));
  const std::vector<std::string>& forms = found->second.forms;
  if (form >= forms.size() || forms[form].empty()) return nullptr;
  return &forms[form];
}

std::string Catalog::Header(std::string_view field) const {
  // Lines "Field: value".
  for (size_t start = 0; start < header_.size();) {
    size_t end = header_.find('\n', start);
    if (end == std::string::npos) end = header_.size();
    const std::string_view line = std::string_view(header_).substr(start, end - start);
    if (line.size() > field.size() && line.substr(0, field.size()) == field && line[field.size()] == ':') {
      std::string_view value = line.substr(field.size() + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      return std::string(value);
    }
    start = end + 1;
  }
  return {};
}

}  // namespace engine
