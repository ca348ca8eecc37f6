// The gettext catalog reader (a .mo file is outside input), the plural rules of the shipped
// languages, the filling of translated patterns and the choice of a language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/locale/catalog.h"
#include "engine/locale/language_choice.h"
#include "engine/locale/plural_rule.h"
#include "engine/locale/translate.h"
#include "support/mo_file.h"

namespace {

using engine::Catalog;
using engine::PluralRule;

using test::MoFile;

// A catalog keeps its header as the translation of the empty text. The rule gives form 0 for 1,
// form 1 for numbers ending in 2 to 4 except 12 to 14, and form 2 for the rest: 22 ends in 2 and
// 22 % 100 is at least 20, so form 1, while 12 fails both bounds and gets form 2.
const std::string kPolishHeader =
    "Language: pl\nContent-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=3; plural=(n==1 ? 0 : "
    "n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n";

// Plural entries join their texts with NUL bytes, so the lengths 14 and 28 are given by hand;
// without them the string would end at the first NUL. A context stands before its text with the
// byte 4 between them. The hex escape ends where it should because the O after it is no hex digit.
std::vector<uint8_t> PolishCatalog(bool bigEndian = false) {
  return MoFile({{"", kPolishHeader},
                 {"PLAY", "GRAJ"},
                 {std::string("%d key\0%d keys", 14), std::string("%d klucz\0%d klucze\0%d kluczy", 28)},
                 {"switch\x04ON", "WŁ."},
                 {"Untranslated", ""}},
                bigEndian);
}

// The same entries are written in both byte orders and must read the same, so the reader has to
// tell the order from the file itself.
TEST(CatalogTest, FindsTranslationsContextsAndPluralFormsInEitherByteOrder) {
  for (bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    const std::vector<uint8_t> bytes = PolishCatalog(bigEndian);
    std::string error;
    const auto catalog = Catalog::FromMo(bytes, &error);
    ASSERT_TRUE(catalog) << error;
    EXPECT_EQ(catalog->Header("Language"), "pl");
    EXPECT_EQ(*catalog->Find("PLAY"), "GRAJ");
    EXPECT_EQ(*catalog->Find("ON", "switch"), "WŁ.");
    // This text exists just with a context, and a lookup without one must not find it.
    EXPECT_EQ(catalog->Find("ON"), nullptr);
    EXPECT_EQ(catalog->Find("Untranslated"), nullptr);  // an empty msgstr is no translation
    EXPECT_EQ(catalog->Find("Missing"), nullptr);
    // The lookup uses the singular text alone, and the number picks the form through the header's
    // rule: 3 gives the second form, 5 and 0 the third, and 12 and 22 part ways although both end
    // in 2.
    for (auto [n, form] : {std::pair<uint64_t, const char*>{1, "%d klucz"},
                           {3, "%d klucze"},
                           {5, "%d kluczy"},
                           {12, "%d kluczy"},
                           {22, "%d klucze"},
                           {0, "%d kluczy"}})
      EXPECT_EQ(*catalog->FindPlural("%d key", n), form) << n;
  }
}

// Each damaged file must be refused as a whole, with a message. Most cases change one field of a
// good catalog, so the refusal can be traced to that field.
TEST(CatalogTest, RefusesDamagedFilesWholeWithoutReadingPastTheirEnd) {
  const std::vector<uint8_t> good = PolishCatalog();
  // The change works on a copy, so the cases do not affect one another.
  const auto damaged = [&](auto change) {
    std::vector<uint8_t> bytes = good;
    change(bytes);
    return bytes;
  };
  // The good catalog is little-endian, so the low byte goes first: 0x00020000 becomes 00 00 02 00,
  // a major revision of 2 in the upper half.
  const auto word = [](std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
  };
  // Offsets 4, 8 and 12 hold the revision, the number of strings and the place of the table of
  // originals. That table starts after the 28-byte header with eight bytes per entry, length
  // before offset, so 28 + 8 is the length of the second entry and 28 + 8 + 4 its offset. Values
  // near the 32-bit limit would also wrap around if offset and length were added in 32 bits.
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"a header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
      {"another magic", damaged([&](auto& b) { word(b, 0, 0x12345678); })},
      {"a later major revision", damaged([&](auto& b) { word(b, 4, 0x00020000); })},
      {"a count past the file", damaged([&](auto& b) { word(b, 8, 0x7fffffff); })},
      {"a table past the file", damaged([&](auto& b) { word(b, 12, 0xfffffff0); })},
      {"a string offset past the file", damaged([&](auto& b) { word(b, 28 + 8 + 4, 0xffffffff); })},
      {"a string length past the file", damaged([&](auto& b) { word(b, 28 + 8, 0xfffffff0); })},
      {"a file cut in its strings", std::vector<uint8_t>(good.begin(), good.end() - 12)},
      {"a plural rule that is not one",
       MoFile({{"", "Plural-Forms: nplurals=2; plural=n >;\n"}, {"A", "B"}})},
      {"a plural rule nested too deep",
       MoFile({{"", "Plural-Forms: nplurals=2; plural=" + std::string(100, '(') + "n" +
                        std::string(100, ')') + ";\n"}})},
      {"too many plural forms", MoFile({{"", "Plural-Forms: nplurals=99; plural=n;\n"}})},
  };
  for (const auto& test : cases) {
    std::string error;
    EXPECT_FALSE(Catalog::FromMo(test.bytes, &error)) << test.name;
    EXPECT_FALSE(error.empty()) << test.name;
  }
}

// A small file whose entries all point at one block: read naively, each entry copies the block
// (or makes a string per NUL in it), and fifty entries cost fifty blocks.
std::vector<uint8_t> SharedBlockCatalog(uint32_t entries, const std::string& block) {
  // The layout is header, originals table, translations table, four bytes per key, then the block.
  // For two entries the parts start at 28, 44, 60 and 68, so a block of 200 bytes makes a file of
  // 268.
  const uint32_t originals = 28, translations = originals + entries * 8;
  const uint32_t keys = translations + entries * 8, shared = keys + entries * 4;
  // Zero filling supplies the header fields not set below, the revision among them, and the NUL
  // after each key.
  std::vector<uint8_t> out(shared, 0);
  const auto put = [&](size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
  };
  // This is the magic number of the .mo format; stored low byte first, it marks the file as
  // little-endian.
  put(0, 0x950412de);
  put(8, entries);
  put(12, originals);
  put(16, translations);
  for (uint32_t i = 0; i < entries; ++i) {
    // Keys of their own ("k0" to "k99", in four bytes each), one translation for all.
    const std::string key = "k" + std::to_string(i % 100);
    // Taking the number modulo 100 keeps a key to three characters, so a NUL always fits in its
    // four bytes. Keys differ for up to 100 entries.
    std::copy(key.begin(), key.end(), out.begin() + keys + i * 4);
    put(originals + i * 8, static_cast<uint32_t>(key.size()));
    put(originals + i * 8 + 4, keys + i * 4);
    put(translations + i * 8, static_cast<uint32_t>(block.size()));
    // Every translation gets the same offset and full length, so each entry is within the file
    // taken alone; just their sum is out of proportion.
    put(translations + i * 8 + 4, shared);
  }
  // The vector is exactly `shared` bytes long here, so the block lands where the table points.
  out.insert(out.end(), block.begin(), block.end());
  return out;
}

TEST(CatalogTest, EntriesThatShareOneBlockAreRefusedWithoutCopyingItForEach) {
  // Fifty entries on 65536 bytes would copy about 3.3 MB out of a file of some 66 KB. Two entries
  // on 200 bytes claim 400 from a file of 268. A text with kMaxForms NULs has kMaxForms + 1 forms,
  // one over the limit.
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"fifty entries on one block of NULs", SharedBlockCatalog(50, std::string(64 << 10, '\0'))},
      {"one entry with a form per NUL", SharedBlockCatalog(1, std::string(64 << 10, '\0'))},
      {"one entry with one form too many", SharedBlockCatalog(1, std::string(PluralRule::kMaxForms, '\0'))},
      {"fifty entries on one long text", SharedBlockCatalog(50, std::string(64 << 10, 'x'))},
      {"two entries on one text of half the file", SharedBlockCatalog(2, std::string(200, 'x'))},
  };
  for (const auto& test : cases) {
    std::string error;
    EXPECT_FALSE(Catalog::FromMo(test.bytes, &error)) << test.name;
    EXPECT_FALSE(error.empty()) << test.name;
  }
  // What stays within the limits still reads.
  std::string error;
  // One NUL fewer gives exactly kMaxForms forms, the largest number accepted.
  const auto forms =
      Catalog::FromMo(SharedBlockCatalog(1, std::string(PluralRule::kMaxForms - 1, '\0')), &error);
  ASSERT_TRUE(forms) << error;
  EXPECT_EQ(forms->size(), 1u);
  // The text ends the file without a NUL after it, and is still read by its length.
  const auto text = Catalog::FromMo(SharedBlockCatalog(1, "SPIEL"), &error);
  ASSERT_TRUE(text) << error;
  EXPECT_EQ(*text->Find("k0"), "SPIEL");
}

TEST(CatalogTest, AFileThatIsMissingOrNoRegularFileIsRefused) {
  std::string error;
  // A missing file has a fixed message of its own, while for the device just the refusal counts.
  EXPECT_FALSE(Catalog::Read("/nonexistent/horde.mo", &error));
  EXPECT_EQ(error, "not found");
  EXPECT_FALSE(Catalog::Read("/dev/null", &error));
}

// The rules follow C: a comparison yields 0 or 1, which is itself the form number. In the fourth
// from last list, 111 ends in 1 but 111 % 100 is 11, so it misses form 0 and gets form 2.
TEST(PluralRuleTest, TheShippedLanguagesRulesPickTheRightForm) {
  const struct {
    const char* forms;
    std::vector<std::pair<uint64_t, int>> counts;
  } rules[] = {
      {"nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {101, 1}}},  // de es it en
      {"nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}, {1000, 1}}},  // fr pt_BR
      {"nplurals=1; plural=0;", {{0, 0}, {1, 0}, {7, 0}}},                   // ja zh_CN
      {"nplurals=2; plural=(n != 1);", {{1, 0}, {3, 1}}},                    // tr
      {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : "
       "2);",
       {{1, 0}, {21, 0}, {11, 2}, {2, 1}, {24, 1}, {12, 2}, {5, 2}, {0, 2}, {111, 2}}},  // ru
      {"nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
       {{1, 0}, {21, 2}, {2, 1}, {14, 2}, {22, 1}, {0, 2}}},  // pl
      {"nplurals=2; plural=!(n == 1);", {{1, 0}, {2, 1}}},
      {"nplurals=3; plural=n/0 + n%0;", {{5, 0}}},  // a division by zero counts as 0
      {"nplurals=2; plural=n+5;", {{1, 0}}},        // a form past the last counts as the first
  };
  // The last two rules show that odd results do not fail: n/0 and n%0 both give 0, and n+5 gives 6
  // for n = 1, which is past the two forms and becomes 0.
  for (const auto& rule : rules) {
    std::string error;
    const auto parsed = PluralRule::Parse(rule.forms, &error);
    ASSERT_TRUE(parsed) << rule.forms << ": " << error;
    for (auto [n, form] : rule.counts) EXPECT_EQ(parsed->FormOf(n), form) << rule.forms << " n=" << n;
  }
  // A rule built without a header behaves like "n != 1".
  EXPECT_EQ(PluralRule().FormOf(1), 0);
  EXPECT_EQ(PluralRule().FormOf(2), 1);
}

TEST(PluralRuleTest, RefusesWhatIsNoExpressionAndChainsTooLongToEvaluate) {
  // Parse has to reject a missing nplurals or plural part, zero forms, an open bracket, a
  // conditional without its else, a missing operand, text after a complete expression, another
  // variable than n and a number too large. The null pointer shows that the message is optional.
  for (const char* forms :
       {"plural=n;", "nplurals=2;", "nplurals=0; plural=0;", "nplurals=2; plural=(n;",
        "nplurals=2; plural=n ? 1;", "nplurals=2; plural=n == ;", "nplurals=2; plural=n 1;",
        "nplurals=2; plural=x;", "nplurals=2; plural=99999999999;"})
    EXPECT_FALSE(PluralRule::Parse(forms, nullptr)) << forms;
  // The text grows from 20 to 2000 characters, which makes 990 additions without a single bracket;
  // a limit on brackets alone would let it through.
  std::string chain = "nplurals=2; plural=n";
  while (chain.size() < 2000) chain += "+n";
  EXPECT_FALSE(PluralRule::Parse(chain, nullptr));
}

TEST(TranslateTest, UsesTheActiveCatalogAndFallsBackToTheEnglishText) {
  // The active catalog is shared by the whole process, so the test clears it before and after,
  // whatever order the tests run in.
  engine::locale::ResetForTests();
  const uint64_t before = engine::locale::Generation();
  EXPECT_EQ(engine::locale::Tr("PLAY"), "PLAY");
  EXPECT_EQ(engine::locale::TrN("%d key", "%d keys", 1), "%d key");
  EXPECT_EQ(engine::locale::TrN("%d key", "%d keys", 3), "%d keys");
  engine::locale::Use("pl", Catalog::FromMo(PolishCatalog(), nullptr));
  // The generation grows when the catalog changes, so text kept from an earlier language can be
  // recognized as old.
  EXPECT_GT(engine::locale::Generation(), before);
  EXPECT_EQ(engine::locale::Language(), "pl");
  EXPECT_EQ(engine::locale::Tr("PLAY"), "GRAJ");
  EXPECT_EQ(engine::locale::Tr("Untranslated"), "Untranslated");
  EXPECT_EQ(engine::locale::TrC("switch", "ON"), "WŁ.");
  EXPECT_EQ(engine::locale::TrN("%d key", "%d keys", 5), "%d kluczy");
  // The catalog lacks this text, so the English pair is used with the English choice: 5 takes the
  // plural.
  EXPECT_EQ(engine::locale::TrN("%d coin", "%d coins", 5), "%d coins");
  engine::locale::ResetForTests();
  EXPECT_EQ(engine::locale::Tr("PLAY"), "PLAY");
}

// Arguments are texts already, so %d and %s fill in the same way: a lone "%s" gives "7", and the
// second "%d" of three gives "First Drive". Numbered forms such as %2$s pick by position and let a
// translation change the order.
TEST(TranslateTest, FormatFillsOnlyWhatItKnowsAndNeverReadsAMissingArgument) {
  using engine::locale::Format;
  const struct {
    const char* pattern;
    const char* text;
  } cases[] = {
      {"LEVEL %d", "LEVEL 7"},
      {"%d%% of the road", "7% of the road"},
      {"%2$s, %1$d", "First Drive, 7"},
      {"%d %d %d", "7 First Drive "},  // a third argument is missing: empty
      {"%x %n %5d %", "%x %n %5d %"},  // sequences it does not fill stay as written
      {"%s", "7"},
  };
  for (auto [pattern, text] : cases) EXPECT_EQ(Format(pattern, {"7", "First Drive"}), text) << pattern;
  EXPECT_EQ(Format("%d", {}), "");
}

TEST(LanguageChoiceTest, CodesAreNormalizedAndMatchedByLanguageWhenTheRegionDiffers) {
  // The encoding and modifier are cut off, the language goes to lower case and the second part to
  // upper case. "zh-Hans-CN" thus keeps its script as "zh_HANS" and loses the third part. The C
  // and POSIX locales name no language and give an empty code.
  for (auto [tag, code] : {std::pair<const char*, const char*>{"de_DE.UTF-8@euro", "de_DE"},
                           {"pt-BR", "pt_BR"},
                           {"DE", "de"},
                           {"zh-Hans-CN", "zh_HANS"},
                           {"C", ""},
                           {"POSIX", ""},
                           {"C.UTF-8", ""},
                           {"", ""},
                           {"e1", ""}})
    EXPECT_EQ(engine::locale::NormalizeCode(tag), code) << tag;
  const std::string_view shipped[] = {"en", "de", "pt_BR", "zh_CN"};
  const auto match = [&](std::vector<std::string> wanted) {
    return engine::locale::BestMatch(wanted, shipped);
  };
  EXPECT_EQ(match({"pt_BR"}), "pt_BR");
  EXPECT_EQ(match({"pt_PT"}), "pt_BR");
  // The order of wishes outranks an exact match: de_AT comes first and settles for "de", although
  // "en" is shipped exactly as asked.
  EXPECT_EQ(match({"de_AT", "en"}), "de");
  EXPECT_EQ(match({"en_US", "de"}), "en");
  EXPECT_EQ(match({"zh_TW"}), "zh_CN");
  // A language that is not shipped is passed over for the next wish; if none is left, the result
  // is empty.
  EXPECT_EQ(match({"ko", "de"}), "de");
  EXPECT_EQ(match({"ko"}), "");
  EXPECT_EQ(match({}), "");
}

TEST(LanguageChoiceTest, TheSystemsLocaleDecidesAndLanguageCountsOnlyBesideOne) {
  // LC_ALL wins over LC_MESSAGES, and that over LANG. LANGUAGE is a list split at colons that goes
  // in front of the chosen locale, as in pl, ru, de_DE, but it is ignored when the locale is C.
  const struct {
    const char *all, *messages, *lang, *language;
    std::vector<std::string> wanted;
  } cases[] = {
      {"", "", "de_DE.UTF-8", "", {"de_DE"}},
      {"", "fr_FR.UTF-8", "de_DE.UTF-8", "", {"fr_FR"}},
      {"ja_JP.UTF-8", "fr_FR", "de_DE", "", {"ja_JP"}},
      {"", "", "de_DE.UTF-8", "pl:ru", {"pl", "ru", "de_DE"}},
      {"", "", "C.UTF-8", "pl", {}},
      {"", "", "", "", {}},
  };
  for (const auto& c : cases) {
    // All four variables are set for each case, with overwriting on, so neither the machine's
    // settings nor the previous case can show through.
    for (auto [name, value] : {std::pair{"LC_ALL", c.all},
                               {"LC_MESSAGES", c.messages},
                               {"LANG", c.lang},
                               {"LANGUAGE", c.language}})
      setenv(name, value, 1);
    EXPECT_EQ(engine::locale::SystemLanguages(), c.wanted) << c.lang << " " << c.language;
  }
  // The environment belongs to the process, so the variables are removed for the tests that
  // follow.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) unsetenv(name);
}

}  // namespace
