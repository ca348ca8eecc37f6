// Level files: the shipped levels load, and broken files are refused with a message naming the field.
#include <gtest/gtest.h>

#include <string>

#include "game/levels/LevelData.h"
#include "support/temp_folder.h"

using game::LoadLevelFile;

namespace {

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
    test::WriteBytes(file, text);
    std::string error;
    EXPECT_FALSE(LoadLevelFile(file, 3, &error)) << text;
    EXPECT_NE(error.find("level 3 (" + file.string() + "): "), std::string::npos) << error;
    EXPECT_NE(error.find(message), std::string::npos) << "wanted '" << message << "' in: " << error;
  }
}

TEST(LevelData, HostileFilesAreRefusedCheaply) {
  test::TempFolder folder;
  const auto file = folder.Path() / "01.json";
  std::string error;
  test::WriteBytes(file, std::string(100000, '[') + std::string(100000, ']'));
  EXPECT_FALSE(LoadLevelFile(file, 1, &error));
  EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
  test::WriteBytes(file, std::string(2 << 20, ' '));
  EXPECT_FALSE(LoadLevelFile(file, 1, &error));
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;
  EXPECT_FALSE(LoadLevelFile(folder.Path() / "missing.json", 1, &error));
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

TEST(LevelData, FolderLoadsInNameOrderAndFailsOnTheFirstBadFile) {
  test::TempFolder folder;
  std::string error;
  EXPECT_FALSE(game::LoadLevelFolder(folder.Path(), &error));
  EXPECT_NE(error.find("no level files"), std::string::npos);
  test::WriteBytes(folder.Path() / "02.json", kGood);
  test::WriteBytes(folder.Path() / "01.json", kGood);
  auto levels = game::LoadLevelFolder(folder.Path(), &error);
  ASSERT_TRUE(levels) << error;
  EXPECT_EQ(levels->at(0).file.filename(), "01.json");
  test::WriteBytes(folder.Path() / "03.json", "{");
  EXPECT_FALSE(game::LoadLevelFolder(folder.Path(), &error));
  EXPECT_NE(error.find("level 3 ("), std::string::npos) << error;
}
