// The game in the player's language: chosen by the system or in the settings, read from the
// catalogs the build compiled, with counts written as the language writes them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/UiLayout.h"
#include "engine/locale/translate.h"
#include "engine/ui/text.h"
#include "game/core/Languages.h"
#include "game/core/PauseManager.h"
#include "game/core/Settings.h"
#include "game/ui/SettingsPanel.h"
#include "support/game_fixture.h"

namespace {

class LanguageTest : public test::GameFixture {
 protected:
  ~LanguageTest() override {
    for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
    engine::locale::ResetForTests();
  }
  void Home() {
    LoadGame();
    Frames(60);
  }
  std::string PlayWords() {
    const engine::GameObject* play = engine.scene().Find(content::kPlayButtonName);
    return play ? play->GetComponentInChildren<engine::Text>()->plainText() : "";
  }
  game::SettingsPanel& Settings() { return *engine.scene().FindObjectOfType<game::SettingsPanel>(true); }
};

TEST_F(LanguageTest, TheSystemsLanguageIsSpokenUntilThePlayerChoosesAnother) {
  const struct {
    const char* lang;
    const char* language;
    const char* stored;
    const char* play;
  } cases[] = {
      {"de_DE.UTF-8", "", "", "SPIELEN"},     {"pt_PT.UTF-8", "", "", "JOGAR"},  // the nearest there is
      {"ko_KR.UTF-8", "", "", "PLAY"},                                           // none: English
      {"C.UTF-8", "ja", "", "PLAY"},  // LANGUAGE counts only beside a real locale
      {"en_GB.UTF-8", "ru:de", "", "ИГРАТЬ"}, {"de_DE.UTF-8", "", "ja", "プレイ"},  // the stored choice wins
      {"de_DE.UTF-8", "", "xx", "SPIELEN"},  // a choice the game does not know is no choice
  };
  for (auto [lang, language, stored, play] : cases) {
    SCOPED_TRACE(std::string(lang) + " " + language + " " + stored);
    setenv("LANG", lang, 1);
    setenv("LANGUAGE", language, 1);
    if (*stored)
      prefs.SetString(game::settings::kLanguage, stored);
    else
      prefs.DeleteKey(game::settings::kLanguage);
    Home();
    EXPECT_EQ(PlayWords(), play);
  }
}

TEST_F(LanguageTest, ChoosingALanguageOnTheHomeScreenRebuildsTheScreensInItAndKeepsTheSettingsOpen) {
  prefs.SetString(game::settings::kLanguage, "tr");
  Home();
  engine.scene().FindObjectOfType<game::PauseManager>()->OpenSettings();
  Frames(1);
  Settings().NextLanguage();  // after Türkçe: 日本語
  EXPECT_EQ(prefs.GetString(game::settings::kLanguage), "ja");
  Frames(3);
  EXPECT_EQ(engine::locale::Language(), "ja");
  EXPECT_TRUE(Settings().isOpen());
  EXPECT_EQ(Settings().language->plainText(), "日本語");
  Frames(60);
  EXPECT_EQ(PlayWords(), "プレイ");
}

TEST_F(LanguageTest, CountsFollowTheLanguageAndPluralsTheirForms) {
  const struct {
    const char* language;
    long long count;
    const char* counter;  // FormatCount: the coin totals
    const char* grouped;  // FormatGrouped: prices
  } cases[] = {
      {"en", 123456, "123456", "123,456"},  // the counters keep their plain English digits
      {"de", 123456, "123.456", "123.456"},
      {"fr", 1234567, "1\u202f234\u202f567", "1\u202f234\u202f567"},
      {"es", 1234, "1234", "1234"},  // four digits stay together in Spanish and Polish
      {"es", 12345, "12.345", "12.345"},
      {"pl", 12345, "12\u00a0345", "12\u00a0345"},
      {"ja", 30000, "30,000", "30,000"},
      {"de", -4500, "-4.500", "-4.500"},
      {"de", 999, "999", "999"},
  };
  for (auto [language, count, counter, grouped] : cases) {
    ASSERT_TRUE(game::UseLanguage(language)) << language;
    EXPECT_EQ(game::FormatCount(count), counter) << language << " " << count;
    EXPECT_EQ(game::FormatGrouped(count), grouped) << language << " " << count;
  }
  const struct {
    const char* language;
    uint64_t n;
    const char* words;
  } plurals[] = {{"ru", 1, "+1 КЛЮЧ"},      {"ru", 3, "+3 КЛЮЧА"},    {"ru", 5, "+5 КЛЮЧЕЙ"},
                 {"pl", 22, "+22 KLUCZE"},  {"pl", 12, "+12 KLUCZY"}, {"fr", 1, "+1 CLÉ"},
                 {"de", 3, "+3 SCHLÜSSEL"}, {"en", 1, "+1 KEY"}};
  for (auto [language, n, words] : plurals) {
    ASSERT_TRUE(game::UseLanguage(language));
    EXPECT_EQ(engine::locale::Format(engine::locale::TrN("+%d KEY", "+%d KEYS", n), {std::to_string(n)}),
              words)
        << language << " " << n;
  }
}

}  // namespace
