// The prefs commands: defaults, checked writes, reset with a backup, and unusable folders.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/cli/exit_codes.h"
#include "app/cli/prefs_command.h"
#include "engine/platform/data_folder.h"
#include "support/temp_folder.h"

namespace {

class PrefsCommandTest : public ::testing::Test {
 protected:
  ~PrefsCommandTest() override { engine::DataFolder::ResetForTests(); }
  std::string Dir() const { return folder.Path().string(); }
  test::TempFolder folder;
};

}  // namespace

TEST_F(PrefsCommandTest, ShowPrintsTheTenDefaultsOnAnEmptyFolder) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(app::RunPrefsShow(Dir(), {}), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  const struct {
    const char* key;
    const char* value;
  } defaults[] = {{"Level", "1"},
                  {"CarSpeed", "15"},
                  {"Coin", "0"},
                  {"FuelTankIdx", "-1"},
                  {"GunIdx", "-1"},
                  {"ArmorIdx", "-1"},
                  {"TransmissionIdx", "-1"},
                  {"FuelSpeed", "0.12"},
                  {"ArmorZombie", "0.5"},
                  {"ArmorObstacle", "3"}};
  for (auto [key, value] : defaults) {
    const auto line = out.find(std::string(key) + " ");
    ASSERT_NE(line, std::string::npos) << key;
    const std::string row = out.substr(line, out.find('\n', line) - line);
    EXPECT_NE(row.find(std::string(" ") + value + " "), std::string::npos) << row;
    EXPECT_NE(row.find("(default)"), std::string::npos) << row;
  }
}

TEST_F(PrefsCommandTest, SetChecksTheKeyAndTheType) {
  constexpr int kRefused = app::exit_code::kUsageError;
  const struct {
    const char* key;
    const char* value;
    int exit;
  } cases[] = {{"GunIdx", "1", 0},
               {"GunIdx", "1.5", kRefused},
               {"GunIdx", "", kRefused},
               {"CarSpeed", "17.5", 0},
               {"CarSpeed", "fast", kRefused},
               {"CarSpeed", "inf", kRefused},
               {"Nope", "1", kRefused},
               {"Level", "99999999999", kRefused},
               {"GunIdx", "2", kRefused},
               {"Level", "0", kRefused},
               {"CarSpeed", "-1e30", kRefused},
               {"FuelSpeed", "-1", kRefused},
               {"CarSpeed", "nan", kRefused},
               {"Coin", "-500", kRefused},
               {"BestStars", "3214", kRefused},
               {"BestStars", "3213", 0},
               {"ArmorIdx", "2", 0}};
  for (auto [key, value, exit] : cases) {
    app::PrefsOptions options;
    options.key = key;
    options.value = value;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::RunPrefsSet(Dir(), options), exit) << key << " " << value;
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    if (std::string(key) == "Nope") {
      EXPECT_NE(err.find("known keys: Level, CarSpeed"), std::string::npos) << err;
    }
    if (std::string(key) == "Coin") {
      EXPECT_NE(err.find("Coin takes a whole number from 0 to 2147483647, not '-500'"), std::string::npos)
          << err;
    }
    if (std::string(key) == "BestStars" && exit == kRefused) {
      EXPECT_NE(err.find("BestStars takes a text of the digits 0 to 3, not '3214'"), std::string::npos)
          << err;
    }
    if (std::string(key) == "GunIdx" && exit == kRefused && std::string(value) == "2") {
      EXPECT_NE(err.find("GunIdx takes a whole number from -1 to 1, not '2'"), std::string::npos) << err;
    }
  }
  app::PrefsOptions json;
  json.json = true;
  testing::internal::CaptureStdout();
  app::RunPrefsShow(Dir(), json);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find(R"("GunIdx": {
    "value": 1,)"),
            std::string::npos)
      << out;
}

TEST_F(PrefsCommandTest, ResetKeepsTheOldFileAsABackup) {
  app::PrefsOptions options;
  options.key = "Coin";
  options.value = "250";
  testing::internal::CaptureStdout();
  ASSERT_EQ(app::RunPrefsSet(Dir(), options), 0);
  ASSERT_EQ(app::RunPrefsReset(Dir(), {}), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_NE(test::ReadBytes(folder.Path() / "prefs.json.bak").find("250"), std::string::npos);
  EXPECT_EQ(test::ReadBytes(folder.Path() / "prefs.json").find("250"), std::string::npos);
}

TEST_F(PrefsCommandTest, AFolderThatCannotBeUsedIsAnErrorNotASilentSuccess) {
  const auto blocked = folder.Path() / "file";
  test::WriteBytes(blocked, "not a folder");
  app::PrefsOptions options;
  options.key = "Coin";
  options.value = "5";
  testing::internal::CaptureStderr();
  EXPECT_EQ(app::RunPrefsSet((blocked / "data").string(), options), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("memory store"), std::string::npos);
}
