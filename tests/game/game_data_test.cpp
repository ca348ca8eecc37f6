// The themes and kinds files: the shipped ones read and every level uses only their names; a
// broken file is refused with a message that names the file and the field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "game/levels/GameData.h"
#include "support/temp_folder.h"

namespace {

using nlohmann::json;

// Tests the readers of the theme, kind and level files, first on the shipped data and then on
// input with one fault per case. A broken theme or kind file starts as the shipped JSON, parsed
// anew for each case, so the single edit is the only cause of the refusal and no edit carries
// over. It is written to a temporary folder and loaded, and the error text is compared with the
// file's path and the field's. The themes and kinds together give a vocabulary, which the level
// loaders take in order to check the names a level uses.
json Shipped(const char* file) {
  return json::parse(test::ReadBytes(game::DefaultDataFolder() / file));
}

TEST(GameData, TheShippedThemesAndKindsReadAndEveryLevelUsesTheirNames) {
  std::string error;
  const auto data = game::LoadGameData(game::DefaultDataFolder(), &error);
  ASSERT_TRUE(data) << error;
  for (const char* theme : {"suburbs", "desert", "snow", "city"}) {
    const game::Theme* found = data->themes.Find(theme);
    ASSERT_TRUE(found) << theme;
    EXPECT_FALSE(found->place.empty());
    EXPECT_GE(found->decoration.size(), 3u) << theme;
  }
  for (const char* kind : {"walker", "runner", "brute"}) EXPECT_TRUE(data->kinds.FindZombie(kind)) << kind;
  for (const char* kind : {"block", "barrel", "barricade"})
    EXPECT_TRUE(data->kinds.FindObstacle(kind)) << kind;
  // The vocabulary is passed to the folder's loader, so an unknown theme or kind in any shipped
  // level makes the whole load fail, with the reason in error.
  const game::LevelVocabulary words = data->Vocabulary();
  const auto levels = game::LoadLevelFolder(game::DefaultLevelFolder(), &error, &words);
  ASSERT_TRUE(levels) << error;
}

TEST(GameData, ABrokenThemesFileIsRefusedNamingTheFileAndTheField) {
  const struct {
    // Changes the parsed JSON in memory; the shipped file itself is not written.
    std::function<void(json&)> breakIt;
    const char* message;
  } cases[] = {
      {[](json& t) { t["themes"]["desert"].erase("curb"); }, "themes.desert.curb: missing"},
      {[](json& t) { t["themes"]["snow"]["light"].erase("colour"); }, "themes.snow.light.colour: missing"},
      {[](json& t) {
         // Two numbers are too few for a colour, so the message names the whole field. The next
         // case has three numbers with one out of range, and there the message names the entry,
         // road[1].
         t["themes"]["city"]["sky"] = {0.5, 0.5};
       },
       "themes.city.sky: expected a colour"},
      {[](json& t) {
         t["themes"]["city"]["road"] = {0.5, 2, 0.5};
       },
       "themes.city.road[1]: must be from 0 to 1"},
      {[](json& t) { t["themes"]["desert"]["decoration"][1] = "palm"; },
       "themes.desert.decoration[1]: unknown decoration kind \"palm\""},
      {[](json& t) { t["decorations"]["rock"][0]["shape"] = "cone"; },
       "decorations.rock[0].shape: expected box, sphere, cylinder or capsule"},
      {[](json& t) { t["themes"].erase("suburbs"); }, "themes: no \"suburbs\" theme"},
  };
  test::TempFolder folder;
  // Every case overwrites this one file, so the path expected in the message stays the same.
  const auto file = folder.Path() / "themes.json";
  for (const auto& [breakIt, message] : cases) {
    json themes = Shipped("themes.json");
    breakIt(themes);
    test::WriteBytes(file, themes.dump());
    std::string error;
    EXPECT_FALSE(game::LoadThemeFile(file, &error)) << message;
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the path and a colon.
    EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
    // The field's message may stand anywhere after the path, since the text around it is not part
    // of the check.
    EXPECT_NE(error.find(message), std::string::npos) << "wanted '" << message << "' in: " << error;
  }
}

TEST(GameData, ABrokenKindsFileIsRefusedNamingTheFileAndTheField) {
  // The cases cover a missing field, a number that breaks a rule (15 is no multiple of 10), an
  // empty list, which is refused like a wrong type, an unknown look and a missing kind that has to
  // exist.
  const struct {
    std::function<void(json&)> breakIt;
    const char* message;
  } cases[] = {
      {[](json& k) { k["zombies"]["brute"].erase("hits"); }, "zombies.brute.hits: missing"},
      {[](json& k) { k["zombies"]["runner"]["pay"] = 15; }, "zombies.runner.pay: must be a multiple of 10"},
      {[](json& k) { k["zombies"]["walker"]["looks"] = json::array(); },
       "zombies.walker.looks: expected a list"},
      {[](json& k) { k["obstacles"]["barrel"]["look"] = "crate"; },
       "obstacles.barrel.look: expected block, barrel or barricade"},
      {[](json& k) { k["obstacles"].erase("block"); }, "obstacles: no \"block\""},
  };
  test::TempFolder folder;
  const auto file = folder.Path() / "kinds.json";
  for (const auto& [breakIt, message] : cases) {
    json kinds = Shipped("kinds.json");
    breakIt(kinds);
    test::WriteBytes(file, kinds.dump());
    // A new string for each case, so a message left by the case before cannot satisfy the checks.
    std::string error;
    EXPECT_FALSE(game::LoadKindFile(file, &error)) << message;
    EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(message), std::string::npos) << "wanted '" << message << "' in: " << error;
  }
}

TEST(GameData, ALevelMayUseOnlyTheNamesOfItsThemeAndTheKinds) {
  std::string error;
  const auto data = game::LoadGameData(game::DefaultDataFolder(), &error);
  ASSERT_TRUE(data) << error;
  const game::LevelVocabulary words = data->Vocabulary();
  // The fields that every case shares. Each case adds the braces and at most a theme and one list,
  // so a refusal can come only from the added part.
  const std::string road = R"("length": 200, "restraint": [-4, 4], "finish": {"z": 190})";
  const struct {
    std::string text;
    // A tree is fine in a level that names no theme but is refused in the desert: decoration is
    // checked against the level's own theme, and the message lists what that theme has.
    const char* message;  // empty: the level is fine
  } cases[] = {
      {"{" + road + R"(, "decoration": [{"kind": "tree", "x": 9, "z": 9}]})", ""},
      {"{" + road + R"(, "theme": "desert", "decoration": [{"kind": "cactus", "x": 9, "z": 9}]})", ""},
      {"{" + road + R"(, "theme": "mars"})", "theme: unknown theme \"mars\""},
      {"{" + road + R"(, "theme": "desert", "decoration": [{"kind": "tree", "x": 9, "z": 9}]})",
       "decoration[0].kind: no \"tree\" in the desert (it has cactus, mesa, bones, dust_wreck)"},
      {"{" + road + R"(, "zombies": [{"x": 0, "z": 50, "kind": "ghoul"}]})",
       "zombies[0].kind: unknown zombie kind \"ghoul\""},
      {"{" + road + R"(, "obstacles": [{"x": 0, "z": 50, "kind": "mine"}]})",
       "obstacles[0].kind: unknown obstacle kind \"mine\""},
  };
  test::TempFolder folder;
  const auto file = folder.Path() / "12.json";
  for (const auto& [text, message] : cases) {
    test::WriteBytes(file, text);
    // The level's number is passed beside the path, and both come back at the start of the error
    // text.
    const auto level = game::LoadLevelFile(file, 12, &error, &words);
    if (*message == '\0') {
      EXPECT_TRUE(level) << error;
      // An accepted level leaves no message to compare, and error may still hold text from
      // elsewhere.
      continue;
    }
    EXPECT_FALSE(level) << text;
    EXPECT_NE(error.find("level 12 (" + file.string() + "): " + message), std::string::npos) << error;
  }
}

}  // namespace
