// The game's catalogs: the template holds every text the sources mark (and the level files'
// names), every language translates every one of them with the same placeholders, and the
// catalogs msgfmt compiled at build read back through the game's own reader.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/locale/catalog.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

// Reads gettext files as sets of keys and holds these sets against each other, so the order of
// entries never matters. Entries turns a .po or .pot file into such a set: first a freshly
// extracted template is compared with the committed one, then each language listed in LINGUAS with
// the committed template. The gettext tools judge the translations themselves, and the last test
// opens the built .mo files through engine::Catalog and looks up a few known texts.
const std::string kSource = HORDE_SOURCE_DIR;

std::string ReadText(const std::string& path) {
  // A file that cannot be opened gives an empty string, not an error, so callers notice it by an
  // empty or too small result.
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> Languages() {
  std::vector<std::string> codes;
  for (const std::string& line : test::Lines(ReadText(kSource + "/po/LINGUAS")))
    if (line[0] != '#') codes.push_back(line);
  return codes;
}

/// Each entry of a .po or .pot file as "context\x04msgid" (plural entries: "msgid|plural"),
/// the header left out.
std::set<std::string> Entries(const std::string& path) {
  std::set<std::string> entries;
  // `last` points at the field being read, because a long text goes on over further quoted lines;
  // it is null after a msgstr, whose continuation lines are therefore skipped.
  std::string context, id, plural, *last = nullptr;
  // Stores the entry gathered so far and resets the fields. With msgctxt "switch" and msgid "ON"
  // the key is "switch\x04ON". The header has an empty msgid, so it is dropped here.
  const auto close = [&] {
    if (!id.empty())
      entries.insert((context.empty() ? "" : context + "\x04") + id + (plural.empty() ? "" : "|" + plural));
    context.clear(), id.clear(), plural.clear(), last = nullptr;
  };
  static const std::regex field(R"re(^(msgctxt|msgid|msgid_plural|msgstr(\[\d+\])?) "(.*)"$)re");
  static const std::regex more(R"re(^"(.*)"$)re");
  std::smatch match;
  for (const std::string& line : test::Lines(ReadText(path))) {
    if (line.starts_with("#~")) continue;  // obsolete entries
    if (std::regex_match(line, match, field)) {
      const std::string name = match[1];
      // A msgctxt opens a new entry, but the msgid after it must not close that entry again: id is
      // still empty then, so the context survives. A msgid without context closes the entry before
      // it.
      if (name == "msgctxt" || (name == "msgid" && !id.empty())) close();
      last = name == "msgctxt"        ? &context
             : name == "msgid"        ? &id
             : name == "msgid_plural" ? &plural
                                      : nullptr;
      if (last) *last = match[3];
    } else if (std::regex_match(line, match, more) && last) {
      *last += match[1];
    }
  }
  // No further field follows the last entry, so it has to be closed by hand.
  close();
  return entries;
}

TEST(CatalogsTest, TheTemplateHoldsEveryMarkedTextOfTheSourcesAndLevelsAndNoOther) {
  test::TempFolder folder;
  const std::string fresh = (folder.Path() / "fresh.pot").string();
  const test::ChildResult made = test::RunProgram({"bash", "scripts/update-pot.sh", fresh}, kSource);
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const std::set<std::string> wanted = Entries(fresh);
  const std::set<std::string> committed = Entries(kSource + "/po/horde-highway.pot");
  // Guards against an empty extraction, which could otherwise match an empty template.
  ASSERT_GT(wanted.size(), 50u);
  for (const std::string& text : wanted)
    EXPECT_TRUE(committed.contains(text)) << "po/horde-highway.pot lacks \"" << text << "\": run make pot";
  for (const std::string& text : committed)
    EXPECT_TRUE(wanted.contains(text)) << "po/horde-highway.pot still holds \"" << text << "\": run make pot";
}

TEST(CatalogsTest, EveryLanguageTranslatesEveryTextWithTheSamePlaceholders) {
  const std::vector<std::string> languages = Languages();
  ASSERT_GE(languages.size(), 10u);
  const std::set<std::string> texts = Entries(kSource + "/po/horde-highway.pot");
  for (const std::string& lang : languages) {
    SCOPED_TRACE(lang);
    const std::string po = kSource + "/po/" + lang + ".po";
    EXPECT_EQ(Entries(po), texts) << "merge the template: make pot";
    // msgcmp: every text of the template has a translation that is not fuzzy.
    const test::ChildResult compared = test::RunProgram({"msgcmp", po, kSource + "/po/horde-highway.pot"});
    EXPECT_EQ(compared.exitCode, 0) << compared.err;
    // --check: the placeholders (%d, %1$d) and the plural header match.
    const test::ChildResult checked =
        test::RunProgram({"msgfmt", "--check", "--statistics", "-o", "/dev/null", po}, {}, {{"LC_ALL", "C"}});
    EXPECT_EQ(checked.exitCode, 0) << checked.err;
    // msgfmt prints its statistics to stderr, in English under LC_ALL=C. Fuzzy or untranslated
    // messages would add further counts to the sentence, so the exact match rules them out; a
    // plural entry counts as one message.
    EXPECT_EQ(checked.err, std::to_string(texts.size()) + " translated messages.\n");
  }
}

TEST(CatalogsTest, TheCompiledCatalogsReadBackWithTheirPluralRules) {
  for (const std::string& lang : Languages()) {
    SCOPED_TRACE(lang);
    std::string error;
    const auto catalog = engine::Catalog::Read(
        std::string(HORDE_BUILD_DIR) + "/share/locale/" + lang + "/LC_MESSAGES/horde-highway.mo", &error);
    ASSERT_TRUE(catalog) << error;
    EXPECT_EQ(catalog->size(), Entries(kSource + "/po/" + lang + ".po").size());
    EXPECT_EQ(catalog->Header("Language"), lang);
    ASSERT_NE(catalog->Find("PLAY"), nullptr);
    ASSERT_NE(catalog->Find("ON", "switch"), nullptr);
    ASSERT_NE(catalog->Find("First Drive", "level name"), nullptr);
    // These numbers reach different plural forms: in Polish, 1, 2 and 5 take three forms and 22
    // shares that of 2. The check asks that a form exists, not what it says.
    for (uint64_t n : {1, 2, 5, 22}) EXPECT_NE(catalog->FindPlural("+%d KEY", n), nullptr) << n;
  }
}

}  // namespace
