// The prefs commands: defaults, checked writes, reset with a backup, and unusable folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <vector>

#include "app/cli/exit_codes.h"
#include "app/cli/prefs_command.h"
#include "app/run/app_context.h"
#include "engine/log/log.h"
#include "engine/platform/analytics.h"
#include "engine/platform/data_folder.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A hand-edited store: a gun above its top level beside a valid level.
constexpr std::string_view kEditedStore = R"({"version": 1, "entries": {
  "GunIdx": {"type": "int", "value": 7},
  "Level": {"type": "int", "value": 4}}}
)";

// Each test gets its own instance, hence its own folder member, so a store written by one test is
// not there for the next. Within a test, repeated commands share that folder and see each other's
// writes.
class PrefsCommandTest : public ::testing::Test {
 protected:
  // A destructor body runs before the members are destroyed, so both process-wide resets happen
  // while the temporary folder member is still alive. It also runs when an ASSERT ends a test
  // early, which keeps state from leaking into the next test.
  ~PrefsCommandTest() override {
    engine::Analytics::ResetForTests();
    engine::DataFolder::ResetForTests();
  }
  std::string Dir() const { return folder.Path().string(); }
  fs::path Store() const { return folder.Path() / "prefs.json"; }
  // Directory iteration order is unspecified, so the names are sorted to let a test compare the
  // whole list with one expected vector.
  std::vector<std::string> FilesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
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
    // The trailing space makes the key match as a whole word at its end, not as the start of a
    // longer name.
    const auto line = out.find(std::string(key) + " ");
    ASSERT_NE(line, std::string::npos) << key;
    const std::string row = out.substr(line, out.find('\n', line) - line);
    // The spaces on both sides keep a short value from matching inside another: " 1 " is found in
    // neither "15" nor "-1".
    EXPECT_NE(row.find(std::string(" ") + value + " "), std::string::npos) << row;
    EXPECT_NE(row.find("(default)"), std::string::npos) << row;
  }
}

TEST_F(PrefsCommandTest, SetChecksTheKeyAndTheType) {
  constexpr int kRefused = app::exit_code::kUsageError;
  // The cases run in order against one store, so a refused write must leave the earlier accepted
  // value alone. Several sit just past a limit: 2 is one above GunIdx's top of 1, Coin stops at 0,
  // and 3214 differs from the accepted 3213 only by the digit 4. 99999999999 does not fit a 32-bit
  // int, and "inf" and "nan" are refused although standard float parsing accepts them.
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
    // The text is dropped, but the call is needed: it ends the capture, and googletest allows just
    // one stdout capture at a time, so the next round could not start its own.
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    if (std::string(key) == "Nope") {
      EXPECT_NE(err.find("known keys: Level, CarSpeed"), std::string::npos) << err;
    }
    if (std::string(key) == "Coin") {
      EXPECT_NE(err.find("Coin takes a whole number from 0 to 2147483647, not '-500'"), std::string::npos)
          << err;
    }
    // BestStars appears with both outcomes, so the exit code picks out the refused row; the
    // accepted 3213 has no such error to look for.
    if (std::string(key) == "BestStars" && exit == kRefused) {
      EXPECT_NE(err.find("BestStars takes a text of the digits 0 to 3, not '3214'"), std::string::npos)
          << err;
    }
    // GunIdx is also refused for "1.5" and for empty text, and the message quotes the value given,
    // so this check is tied to "2".
    if (std::string(key) == "GunIdx" && exit == kRefused && std::string(value) == "2") {
      EXPECT_NE(err.find("GunIdx takes a whole number from -1 to 1, not '2'"), std::string::npos) << err;
    }
  }
  app::PrefsOptions json;
  json.json = true;
  testing::internal::CaptureStdout();
  app::RunPrefsShow(Dir(), json);
  const std::string out = testing::internal::GetCapturedStdout();
  // GunIdx was set to 1 first and then refused three times, so 1 must still be stored. The raw
  // string includes the line break and the four-space indent, which ties the check to the JSON
  // layout too.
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
  // The value 250 acts as a marker: after the reset it must be in the backup and gone from the
  // live store.
  EXPECT_NE(test::ReadBytes(folder.Path() / "prefs.json.bak").find("250"), std::string::npos);
  EXPECT_EQ(test::ReadBytes(folder.Path() / "prefs.json").find("250"), std::string::npos);
}

TEST_F(PrefsCommandTest, AFolderThatCannotBeUsedIsAnErrorNotASilentSuccess) {
  // A regular file stands where a parent folder is needed, so the "data" folder below it cannot be
  // created.
  const auto blocked = folder.Path() / "file";
  test::WriteBytes(blocked, "not a folder");
  app::PrefsOptions options;
  options.key = "Coin";
  options.value = "5";
  testing::internal::CaptureStderr();
  EXPECT_EQ(app::RunPrefsSet((blocked / "data").string(), options), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("memory store"), std::string::npos);
}

TEST_F(PrefsCommandTest, ShowOnlyReadsTheStore) {
  const struct {
    const char* name;
    std::string_view bytes;
    const char* gunShown;  // GunIdx's row
  } cases[] = {{"a value out of range", kEditedStore, "GunIdx           int    -1         (default)"},
               {"an unreadable store", "{\"version\": 1, \"entries\": {",
                "GunIdx           int    -1         (default)"}};
  for (const auto& [name, bytes, gunShown] : cases) {
    SCOPED_TRACE(name);
    test::WriteBytes(Store(), bytes);
    // Both output forms run before the file checks below, so a write made by either one would show
    // up there.
    for (bool json : {false, true}) {
      app::PrefsOptions options;
      options.json = json;
      testing::internal::CaptureStdout();
      EXPECT_EQ(app::RunPrefsShow(Dir(), options), 0);
      const std::string out = testing::internal::GetCapturedStdout();
      // The expected row is in the column layout of the text form, so the JSON run is checked by
      // its exit code and by the untouched folder.
      if (!json) {
        EXPECT_NE(out.find(gunShown), std::string::npos) << out;
      }
    }
    EXPECT_EQ(test::ReadBytes(Store()), bytes) << "byte for byte as it was";
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"prefs.json"}) << "and nothing beside it";
  }
}

TEST_F(PrefsCommandTest, ALoadThatReplacesValuesKeepsTheFileAsItWasFirst) {
  test::WriteBytes(Store(), kEditedStore);
  {
    // The capture starts before the context is opened because the messages checked below are
    // logged during the load. The enclosing block destroys the context and then the capture before
    // the files are read.
    engine::LogCapture log;
    const app::AppContext context = app::OpenAppContext(Dir());
    // An ASSERT stops the test here if the store could not be opened, before prefs is used.
    ASSERT_EQ(context.storeProblem, "");
    EXPECT_EQ(context.prefs->GetInt("GunIdx", -1), -1);
    EXPECT_EQ(context.prefs->GetInt("Level"), 4);
    EXPECT_TRUE(log.Contains("GunIdx holds 7"));
    EXPECT_TRUE(log.Contains("replaced GunIdx by its default; " + Store().string() +
                             " as it was is kept as " + Store().string() + ".invalid"))
        << testing::PrintToString(log.Lines());
  }
  EXPECT_EQ(test::ReadBytes(Store().string() + ".invalid"), kEditedStore);
  const std::string mended = test::ReadBytes(Store());
  // The repair drops the bad entry instead of writing -1 in its place, so the default comes from
  // the key being absent, while the valid Level entry stays.
  EXPECT_EQ(mended.find("GunIdx"), std::string::npos) << mended;
  EXPECT_NE(mended.find("\"Level\""), std::string::npos) << mended;

  // A clean store loads without a backup; a later edit keeps the earlier backup.
  engine::Analytics::ResetForTests();
  app::OpenAppContext(Dir());
  EXPECT_FALSE(fs::exists(Store().string() + ".2.invalid"));
  // The added space leaves the JSON meaning the same but makes the bytes differ from the first
  // store, so the two backups can be told apart.
  const std::string edited = std::string(kEditedStore) + " ";
  test::WriteBytes(Store(), edited);
  engine::Analytics::ResetForTests();
  app::OpenAppContext(Dir());
  EXPECT_EQ(test::ReadBytes(Store().string() + ".invalid"), kEditedStore);
  EXPECT_EQ(test::ReadBytes(Store().string() + ".2.invalid"), edited);
  // The same bad entry is repaired the same way, so the live store ends up with the same bytes as
  // after the first load.
  EXPECT_EQ(test::ReadBytes(Store()), mended);
}
