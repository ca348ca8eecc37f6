// Level files: the shipped levels load, and broken files are refused with a message naming the field.
#include <gtest/gtest.h>

#include <functional>

#include <string>

#include "content/LevelTemplates.h"
#include "engine/core/engine.h"
#include "game/levels/LevelData.h"
#include "support/temp_folder.h"

using game::LoadLevelFile;

namespace {

// The target leaves out x, which lets ReadsEveryField see the default of 0 as well.
constexpr const char* kGood = R"({
  "name": "Test road", "length": 200, "restraint": [-4, 4], "finish": {"z": 190},
  "gas_cans": [{"x": 0, "z": 60}, {"x": 2, "z": 120}],
  "obstacles": [{"x": -2, "z": 80, "size": [2, 1, 1]}],
  "targets": [{"z": 78}],
  "zombies": [{"x": 1, "z": 100, "look": 2}],
  "decoration": [{"kind": "tree", "x": -9, "z": 30}]
})";

}  // namespace

TEST(LevelData, ReadsEveryField) {
  test::TempFolder folder;
  test::WriteBytes(folder.Path() / "01.json", kGood);
  std::string error;
  auto level = LoadLevelFile(folder.Path() / "01.json", 1, &error);
  ASSERT_TRUE(level) << error;
  EXPECT_EQ(level->name, "Test road");
  EXPECT_FLOAT_EQ(level->length, 200.0f);
  EXPECT_FLOAT_EQ(level->restraint[0], -4.0f);
  EXPECT_FLOAT_EQ(level->finishZ, 190.0f);
  ASSERT_EQ(level->gasCans.size(), 2u);
  EXPECT_FLOAT_EQ(level->gasCans[1].x, 2.0f);
  EXPECT_EQ(level->obstacles.at(0).size, glm::vec3(2, 1, 1));
  EXPECT_FLOAT_EQ(level->targets.at(0).x, 0.0f);
  EXPECT_EQ(level->zombies.at(0).look, 2);
  EXPECT_EQ(level->decoration.at(0).kind, "tree");
}

TEST(LevelData, BrokenFilesNameTheFileAndTheField) {
  // Each row is wrong in one place, and its message is only a part of the full error, so the
  // wording around it may change. Indexes count from 0: the third gas can is gas_cans[2]. A road
  // from 0 to 1e-30 has its edges in the right order and is refused for its width alone, as is one
  // of 1.5 units. 1e400 does not fit a double, so the error quotes the number as written.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"length": 200, "restraint": [-4, 4], "finish": {"z": 190}, "gas_cans": [{"x":0,"z":1},{"x":0,"z":2},{"x":0,"z":"far"}]})",
       "gas_cans[2].z: expected a number"},
      {R"({"restraint": [-4, 4], "finish": {"z": 190}})", "length: missing"},
      {R"({"length": "long", "restraint": [-4, 4], "finish": {"z": 190}})", "length: expected a number"},
      {R"({"length": 200, "restraint": [4, -4], "finish": {"z": 190}})", "restraint: left edge must be less"},
      {R"({"length": 200, "restraint": [-4], "finish": {"z": 190}})", "restraint: expected two numbers"},
      {R"({"length": 200, "restraint": [0, 1e-30], "finish": {"z": 190}})",
       "restraint: the road must be at least as wide as the car, 1.6 units (found 1e-30)"},
      {R"({"length": 200, "restraint": [-0.75, 0.75], "finish": {"z": 190}})", "restraint: the road must be"},
      {R"({"length": 200, "restraint": [-4, 4]})", "finish: missing"},
      {R"({"length": 200, "restraint": [-4, 4], "finish": 3})", "finish: expected an object"},
      {R"({"length": 200, "restraint": [-4, 4], "finish": {"z": 500}})", "finish.z: must lie on the road"},
      {R"({"length": 200, "restraint": [-4, 4], "finish": {"z": 190}, "zombies": {}})",
       "zombies: expected a list"},
      {R"({"length": 200, "restraint": [-4, 4], "finish": {"z": 190}, "zombies": [{"x": 0, "z": 50, "look": 1.5}]})",
       "zombies[0].look: expected a whole number"},
      {R"({"length": 200, "restraint": [-4, 4], "finish": {"z": 190}, "obstacles": [{"x": 0, "z": 9, "size": [1, 0, 1]}]})",
       "obstacles[0].size[1]: expected a positive number"},
      {R"({"length": 200, "restraint": [-4, 4], "finish": {"z": 190}, "targets": [{"z": -3}]})",
       "targets[0].z: must lie on the road"},
      {R"({"length": 200, "restraint": [-4, 4], "finish": {"z": 190}, "gas_cans": [{"x": 1e400, "z": 3}]})",
       "gas_cans[0].x: number out of range (1e400)"},
      {R"({"length": 200, "restraint": [-4, 4], "finish)", "not valid JSON"},
      {"\x01\x02garbage\xff", "not valid JSON"},
      {"[1, 2]", "(file): expected a JSON object"},
  };
  test::TempFolder folder;
  const auto file = folder.Path() / "03.json";
  for (auto [text, message] : cases) {
    // Every row overwrites the same file, so the path in the error stays the same while the text
    // changes.
    test::WriteBytes(file, text);
    std::string error;
    EXPECT_FALSE(LoadLevelFile(file, 3, &error)) << text;
    // The 3 comes from the argument of LoadLevelFile, and the path lets an author find the file.
    EXPECT_NE(error.find("level 3 (" + file.string() + "): "), std::string::npos) << error;
    EXPECT_NE(error.find(message), std::string::npos) << "wanted '" << message << "' in: " << error;
  }
}

TEST(LevelData, HostileFilesAreRefusedCheaply) {
  test::TempFolder folder;
  const auto file = folder.Path() / "01.json";
  std::string error;
  // A parser that recurses once per bracket could run out of stack on 100,000 levels, so the depth
  // has to be limited. At 200,000 bytes the file passes the size limit and the depth check is the
  // one that answers.
  test::WriteBytes(file, std::string(100000, '[') + std::string(100000, ']'));
  EXPECT_FALSE(LoadLevelFile(file, 1, &error));
  EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
  // Two mebibytes of blanks are not valid JSON either. Getting the size message shows that the
  // size is checked before the text is parsed.
  test::WriteBytes(file, std::string(2 << 20, ' '));
  EXPECT_FALSE(LoadLevelFile(file, 1, &error));
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;
  EXPECT_FALSE(LoadLevelFile(folder.Path() / "missing.json", 1, &error));
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

TEST(LevelData, NoLevelFolderNamesThePlacesLookedAt) {
  std::string error;
  EXPECT_FALSE(game::LoadLevelFolder({}, &error));
  // Searching backwards from position 0 can only match at the very start, so this tests that the
  // error begins with the text. An empty path stands for no given folder, and the error then lists
  // the places tried.
  EXPECT_EQ(error.rfind("levels: no level folder (", 0), 0u) << error;
  EXPECT_NE(error.find(std::string(HORDE_SOURCE_DIR) + "/data/levels: "), std::string::npos) << error;
}

TEST(LevelData, FolderLoadsInNameOrderAndFailsOnTheFirstBadFile) {
  test::TempFolder folder;
  std::string error;
  // A folder without level files is an error, not an empty list.
  EXPECT_FALSE(game::LoadLevelFolder(folder.Path(), &error));
  EXPECT_NE(error.find("no level files"), std::string::npos);
  // Written in reverse order, so a loader that kept the order of creation would put 02.json first.
  test::WriteBytes(folder.Path() / "02.json", kGood);
  test::WriteBytes(folder.Path() / "01.json", kGood);
  auto levels = game::LoadLevelFolder(folder.Path(), &error);
  ASSERT_TRUE(levels) << error;
  EXPECT_EQ(levels->at(0).file.filename(), "01.json");
  // One unreadable file makes the whole load fail, although the two before it are good.
  test::WriteBytes(folder.Path() / "03.json", "{");
  EXPECT_FALSE(game::LoadLevelFolder(folder.Path(), &error));
  EXPECT_NE(error.find("level 3 ("), std::string::npos) << error;
}

namespace {

namespace limits = game::level_limits;

/// A level with `entries` added to the good one's fields, as the text of a file.
std::string With(const std::string& entries) {
  // The fixed part ends in a comma, so entries must hold at least one field and no comma at its
  // end, or the text is not valid JSON. The name is left out, which the reader accepts.
  return R"({"length": 200, "restraint": [-4, 4], "finish": {"z": 190}, )" + entries + "}";
}

std::string Repeated(const std::string& entry, size_t count) {
  std::string list;
  // The comma goes before each entry except the first, so the result fits straight between
  // brackets; a count of 0 gives an empty text.
  for (size_t i = 0; i < count; ++i) list += (i ? "," : "") + entry;
  return list;
}

/// The largest level the limits allow: every list full, the obstacles at their largest, and
/// the things that collide spread as densely as allowed.
game::LevelData LargestLevel() {
  game::LevelData level;
  level.name = "largest";
  level.length = limits::kMaxLength;
  level.restraint[0] = -limits::kRoadHalfWidth;
  level.restraint[1] = limits::kRoadHalfWidth;
  level.finishZ = limits::kMaxLength;
  // With at most 60 things in 10 units, the step is 10 / 59 * 1.01, about 0.171. Sixty things in a
  // row then span 59 steps, or 10.1 units, just too long to share one stretch. Without the extra
  // hundredth, rounding could decide whether the level passes.
  const float step = limits::kCrowdLength / static_cast<float>(limits::kMaxCrowd - 1) * 1.01f;
  float z = 0.0f;
  // All four lists draw from the same z, because the crowd limit counts zombies, gas cans,
  // obstacles and targets together. Starting each list at 0 again would pile them up and break the
  // limit.
  const auto next = [&] { return z += step; };
  for (size_t i = 0; i < limits::kMaxZombies; ++i) level.zombies.push_back({0.0f, next(), limits::kMaxLook});
  for (size_t i = 0; i < limits::kMaxGasCans; ++i) level.gasCans.push_back({1.0f, next()});
  for (size_t i = 0; i < limits::kMaxObstacles; ++i)
    level.obstacles.push_back({-1.0f, next(), limits::kMaxObstacleSize});
  for (size_t i = 0; i < limits::kMaxTargets; ++i) level.targets.push_back({0.0f, next()});
  // Decoration does not count towards the crowd, so it can stand one unit apart beside the other
  // things.
  for (size_t i = 0; i < limits::kMaxDecoration; ++i)
    level.decoration.push_back({"tree", limits::kSceneryHalfWidth, static_cast<float>(i)});
  return level;
}

}  // namespace

TEST(LevelData, EveryFieldHasARangeAndTheErrorNamesIt) {
  const std::string zombie = R"({"x": 0, "z": 60})";
  // Numbers are compared after conversion to float, which is why -1e300 is reported as -inf.
  // Scenery may stand up to 100 units beyond either end of the road, so on a length of 200 a z of
  // 301 is just too far. The rows with 201 cans, obstacles or targets at z 1 also break the crowd
  // limit, but the list's length is reported first. In the last row 30 zombies at 60 and 31 cans
  // at 69 make 61 things, and the error names the one that went over.
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {R"({"length": 1e6, "restraint": [-4, 4], "finish": {"z": 190}})",
       "length: must be from 50 to 5000 (found 1e+06)"},
      {R"({"length": 49, "restraint": [-4, 4], "finish": {"z": 40}})",
       "length: must be from 50 to 5000 (found 49)"},
      {R"({"length": 200, "restraint": [-1e300, 1e300], "finish": {"z": 190}})",
       "restraint[0]: must be from -20 to 20 (found -inf)"},
      {R"({"length": 200, "restraint": [-4, 21], "finish": {"z": 190}})",
       "restraint[1]: must be from -20 to 20"},
      {With(R"("gas_cans": [{"x": 1e7, "z": 10}])"), "gas_cans[0].x: must be from -20 to 20 (found 1e+07)"},
      {With(R"("targets": [{"x": -25, "z": 10}])"), "targets[0].x: must be from -20 to 20"},
      {With(R"("obstacles": [{"x": 0, "z": 10, "size": [1e6, 1, 1]}])"),
       "obstacles[0].size[0]: must be from 0 to 20 (found 1e+06)"},
      {With(R"("obstacles": [{"x": 0, "z": 10, "size": [1, 11, 1]}])"),
       "obstacles[0].size[1]: must be from 0 to 10"},
      {With(R"("obstacles": [{"x": 0, "z": 10, "size": [1, 1, 1e30]}])"),
       "obstacles[0].size[2]: must be from 0 to 10"},
      {With(R"("obstacles": [{"x": 0, "z": 10, "size": [1, -1, 1]}])"),
       "obstacles[0].size[1]: expected a positive number"},
      {With(R"("zombies": [{"x": 0, "z": 10, "look": 100}])"),
       "zombies[0].look: expected a whole number from 0 to 99"},
      {With(R"("zombies": [{"x": 0, "z": 10, "look": 1e30}])"),
       "zombies[0].look: expected a whole number from 0 to 99"},
      {With(R"("decoration": [{"kind": "tree", "x": 41, "z": 10}])"),
       "decoration[0].x: must be from -40 to 40"},
      {With(R"("decoration": [{"kind": "tree", "x": 9, "z": 301}])"),
       "decoration[0].z: must be from -100 to 300"},
      {With(R"("decoration": [{"kind": "", "x": 9, "z": 0}])"),
       "decoration[0].kind: expected a name: lower-case letters, digits and _"},
      {With(R"("theme": "Desert!")"), "theme: expected a name"},
      {With(R"("zombies": [{"x": 0, "z": 10, "kind": 3}])"), "zombies[0].kind: expected a text"},
      {With(R"("gas_cans": [)" + Repeated(R"({"x": 0, "z": 1})", 201) + "]"),
       "gas_cans: at most 200 entries in a level (found 201)"},
      {With(R"("obstacles": [)" + Repeated(R"({"x": 0, "z": 1})", 201) + "]"),
       "obstacles: at most 200 entries"},
      {With(R"("targets": [)" + Repeated(R"({"z": 1})", 201) + "]"), "targets: at most 200 entries"},
      {With(R"("zombies": [)" + Repeated(zombie, 301) + "]"), "zombies: at most 300 entries"},
      {With(R"("decoration": [)" + Repeated(R"({"kind": "rock", "x": 9, "z": 1})", 501) + "]"),
       "decoration: at most 500 entries"},
      {With(R"("zombies": [)" + Repeated(zombie, 30) + R"(], "gas_cans": [)" +
            Repeated(R"({"x": 0, "z": 69})", 31) + "]"),
       "gas_cans[30]: more than 60 zombies, gas cans, obstacles and targets within 10 units of road (z 60 to "
       "69)"},
  };
  for (const auto& [text, message] : cases) {
    std::string error;
    // Some texts hold hundreds of entries, so a failure prints only the start.
    EXPECT_FALSE(game::LevelFromText(text, &error)) << text.substr(0, 120);
    EXPECT_NE(error.find(message), std::string::npos) << "wanted '" << message << "' in: " << error;
  }
  // At the edge of a crowd: sixty things within ten units, and one more just beyond them.
  std::string error;
  // The can is 10.5 units past the zombies, so no stretch of 10 units holds more than the 60
  // allowed.
  EXPECT_TRUE(game::LevelFromText(
      With(R"("zombies": [)" + Repeated(zombie, 60) + R"(], "gas_cans": [{"x": 0, "z": 70.5}])"), &error))
      << error;
}

TEST(LevelData, ALevelWrittenOutReadsBackTheSame) {
  for (const char* name : {"01.json", "05.json", "10.json"}) {
    std::string error;
    // The level number is only a label for errors, so 1 serves for all three files.
    auto level = LoadLevelFile(game::DefaultLevelFolder() / name, 1, &error);
    ASSERT_TRUE(level) << error;
    auto again = game::LevelFromText(game::LevelToText(*level), &error);
    ASSERT_TRUE(again) << error;
    // Comparing texts covers the written fields at once, but a field that the writer drops would
    // be missing from both. The two checks that follow therefore look at the levels themselves;
    // back() needs each of these files to have decoration.
    EXPECT_EQ(game::LevelToText(*again), game::LevelToText(*level)) << name;
    EXPECT_EQ(again->zombies.size(), level->zombies.size());
    EXPECT_EQ(again->decoration.back().kind, level->decoration.back().kind);
  }
  const game::LevelData largest = LargestLevel();
  std::string error;
  // Checked before writing, so a failure here points to LargestLevel or the limits and not to the
  // writer or reader.
  ASSERT_TRUE(game::CheckLevel(largest, &error)) << error;
  ASSERT_TRUE(game::LevelFromText(game::LevelToText(largest), &error)) << error;
  EXPECT_LE(game::LevelToText(largest).size(), limits::kMaxFileBytes) << "the largest level fits in a file";
}

// What the checks take, the file reads back: a name that a file could not hold is refused by both.
TEST(LevelData, ANameTheFileCannotHoldIsRefusedByTheChecksToo) {
  // Each spoil breaks one name in an otherwise valid level, so a refusal can only come from that
  // name. Names take lower-case letters, digits and _, and may not be empty.
  const struct {
    const char* field;
    std::function<void(game::LevelData&)> spoil;
  } cases[] = {
      {"theme", [](game::LevelData& l) { l.theme = "Snow Night"; }},
      {"obstacles[0].kind",
       [](game::LevelData& l) {
         // The last value is the kind. LargestLevel leaves it out and passes the checks, so the
         // default is accepted while an empty text given here is not.
         l.obstacles.push_back({0.0f, 50.0f, {1, 1, 1}, true, ""});
       }},
      {"zombies[0].kind",
       [](game::LevelData& l) {
         l.zombies.push_back({0.0f, 50.0f, 0, "brute!"});
       }},
      {"decoration[0].kind",
       [](game::LevelData& l) {
         l.decoration.push_back({"", 10.0f, 50.0f});
       }},
  };
  for (const auto& c : cases) {
    game::LevelData level;
    level.name = "names";
    level.length = 100.0f;
    level.finishZ = 90.0f;
    c.spoil(level);
    std::string checked, read;
    EXPECT_FALSE(game::CheckLevel(level, &checked)) << c.field;
    EXPECT_NE(checked.find(c.field), std::string::npos) << checked;
    // The writer puts the bad name into the text as it is or in some form the reader still
    // refuses; the level must not come back changed.
    EXPECT_FALSE(game::LevelFromText(game::LevelToText(level), &read)) << c.field;
  }
}

TEST(LevelData, TheLargestLevelBuildsABoundedNumberOfObjects) {
  // Each level gets an engine of its own, and the objects present before it is built are
  // subtracted, so the counts can be compared.
  const auto objectsOf = [](const game::LevelData& level) {
    engine::Engine engine;
    const size_t before = engine.scene().ObjectCount();
    engine.scene().Instantiate(content::LevelTemplate(level));
    return engine.scene().ObjectCount() - before;
  };
  game::LevelData one;
  one.name = "one obstacle";
  one.length = 100.0f;
  one.finishZ = 90.0f;
  one.obstacles.push_back({0.0f, 50.0f, {1.6f, 1.0f, 1.0f}});
  // A copy of the same level, so the two counts differ only by what the obstacle's size adds.
  game::LevelData widest = one;
  widest.obstacles[0].size = limits::kMaxObstacleSize;
  // 73 objects with the narrow block; a stripe every 0.3 units would make 67 more.
  EXPECT_LE(objectsOf(widest), objectsOf(one) + 12) << "a wide obstacle gets wider stripes, not more of them";
  // About 12,500: the zombies, at a few dozen objects each, make most of them.
  EXPECT_LT(objectsOf(LargestLevel()), 15000u);
}
