// Compiled catalogs for tests: the bytes of a .mo file as msgfmt lays one out, and the entries of
// a .pot template, read simply (a quoted string per line, continued lines joined).
#pragma once

#include <cstdint>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace test {

/// A .mo file: header, originals table, translations table, then the strings. An original holds
/// "context\x04msgid" or "singular\0plural"; a translation "form0\0form1".
inline std::vector<uint8_t> MoFile(const std::vector<std::pair<std::string, std::string>>& entries,
                                   bool bigEndian = false) {
  std::vector<uint8_t> out(28 + entries.size() * 16, 0);
  const auto put = [&](size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
      out[at + static_cast<size_t>(bigEndian ? 3 - i : i)] = static_cast<uint8_t>(value >> (8 * i));
  };
  const auto count = static_cast<uint32_t>(entries.size());
  put(0, 0x950412de);
  put(4, 0);
  put(8, count);
  put(12, 28);
  put(16, 28 + count * 8);
  for (size_t i = 0; i < entries.size(); ++i) {
    for (size_t side = 0; side < 2; ++side) {
      const std::string& text = side == 0 ? entries[i].first : entries[i].second;
      put(28 + side * count * 8 + i * 8, static_cast<uint32_t>(text.size()));
      put(28 + side * count * 8 + i * 8 + 4, static_cast<uint32_t>(out.size()));
      out.insert(out.end(), text.begin(), text.end());
      out.push_back(0);
    }
  }
  return out;
}

struct PotEntry {
  std::string context, id, plural;
};

/// The entries of a template (the header left out), with C escapes \" and \\n undone.
inline std::vector<PotEntry> ReadPot(const std::string& path) {
  std::ifstream file(path);
  std::vector<PotEntry> entries;
  PotEntry entry;
  std::string* last = nullptr;
  const auto unescape = [](std::string text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\\' && i + 1 < text.size()) {
        const char next = text[++i];
        out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
      } else {
        out += text[i];
      }
    }
    return out;
  };
  const auto close = [&] {
    if (!entry.id.empty()) entries.push_back(entry);
    entry = {};
    last = nullptr;
  };
  static const std::regex field(R"re(^(msgctxt|msgid|msgid_plural|msgstr(\[\d+\])?) "(.*)"$)re");
  static const std::regex more(R"re(^"(.*)"$)re");
  std::smatch match;
  for (std::string line; std::getline(file, line);) {
    if (std::regex_match(line, match, field)) {
      const std::string name = match[1];
      if (name == "msgctxt" || (name == "msgid" && !entry.id.empty())) close();
      last = name == "msgctxt"        ? &entry.context
             : name == "msgid"        ? &entry.id
             : name == "msgid_plural" ? &entry.plural
                                      : nullptr;
      if (last) *last = unescape(match[3]);
    } else if (std::regex_match(line, match, more) && last) {
      *last += unescape(match[1]);
    }
  }
  close();
  return entries;
}

}  // namespace test
