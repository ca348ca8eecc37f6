// The screenshot command keeps to the data folder it is given. Needs a display (xvfb-run).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/cli/command_line.h"
#include "app/run/window_play.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs the program's own command-line entry point in child processes and looks at what each leaves
// behind: its exit code, its output and the files in temporary folders. Each test builds an
// argument list, turns it into an argv and calls RunCommandLine inside RunInChild, so settings
// made for one run do not reach the test process or the next run. What passes between runs goes
// through the data folder given with `--data-dir`. Without a window backend or a display the tests
// skip.
TEST(ScreenshotCommandTest, TheGamesDataFileGoesToTheGivenDataFolder) {
  const char* display = std::getenv("DISPLAY");
  if (!app::HasWindowBackend() || !display || !*display) GTEST_SKIP() << "needs a window: run under xvfb-run";
  // `home` stands in for the user's data location and `given` is the folder named on the command
  // line, so a file in the wrong place shows up in `home`.
  test::TempFolder home, given;
  const fs::path picture = given.Path() / "shot.png";
  const test::ChildResult result = test::RunInChild([&] {
    ::setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    const std::vector<std::string> args = {
        "horde-highway", "screenshot", "--out", picture.string(), "--size",
        "270x480",       "--at",       "0.5",   "--data-dir",     given.Path().string()};
    std::vector<const char*> argv;
    // argv points into the strings of `args`, so `args` must be complete before this loop and must
    // outlive the call.
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return app::RunCommandLine(static_cast<int>(argv.size()), argv.data());
  });
  ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
  EXPECT_TRUE(fs::exists(picture));
  EXPECT_TRUE(fs::exists(given.Path() / "file.data"));
  EXPECT_FALSE(fs::exists(home.Path() / "horde-highway")) << "the user's own data folder is left alone";
}

TEST(ScreenshotCommandTest, ThePictureShowsTheProgressStoredInTheGivenDataFolderAndLeavesIt) {
  const char* display = std::getenv("DISPLAY");
  if (!app::HasWindowBackend() || !display || !*display) GTEST_SKIP() << "needs a window: run under xvfb-run";
  test::TempFolder given;
  // Takes a picture with the same folder and size each time, plus the extra arguments in `more`.
  // The picture is overwritten by the next call.
  const auto shoot = [&](std::vector<std::string> more) {
    return test::RunInChild([&] {
      std::vector<std::string> args = {"horde-highway", "screenshot",
                                       "--out",         (given.Path() / "shot.png").string(),
                                       "--size",        "270x480",
                                       "--at",          "0.5",
                                       "--data-dir",    given.Path().string()};
      // The extras go in before any pointer is taken: growing the vector may move its strings and
      // leave earlier pointers dangling.
      args.insert(args.end(), more.begin(), more.end());
      std::vector<const char*> argv;
      for (const std::string& arg : args) argv.push_back(arg.c_str());
      return app::RunCommandLine(static_cast<int>(argv.size()), argv.data());
    });
  };
  // Progress is stored by the program's own `prefs set`, one child for each key: level 4 first,
  // then 777 coins.
  for (const char* key : {"Level", "Coin"}) {
    const test::ChildResult set = test::RunInChild([&] {
      const std::string value = std::string(key) == "Level" ? "4" : "777";
      const std::vector<std::string> args = {"horde-highway",      "prefs", "set", key, value, "--data-dir",
                                             given.Path().string()};
      std::vector<const char*> argv;
      for (const std::string& arg : args) argv.push_back(arg.c_str());
      return app::RunCommandLine(static_cast<int>(argv.size()), argv.data());
    });
    ASSERT_EQ(set.exitCode, 0) << set.err;
  }
  const auto file = given.Path() / "prefs.json";
  // Read after both writes and before the first picture, so any later change comes from the
  // screenshot runs.
  const auto before = fs::last_write_time(file);
  const auto size = fs::file_size(file);

  const test::ChildResult stored = shoot({});
  ASSERT_EQ(stored.exitCode, 0) << stored.out << stored.err;
  // With no `--level` given, the level comes from the store, and the command's output names it.
  EXPECT_NE(stored.out.find(": level 4 at"), std::string::npos) << stored.out;
  // The store still holds level 4 here, so "level 2" in the output can only come from the option.
  const test::ChildResult overridden = shoot({"--level", "2"});
  EXPECT_NE(overridden.out.find(": level 2 at"), std::string::npos)
      << "a given level wins: " << overridden.out;
  // The time catches a rewrite with the same contents, which the size alone would miss.
  EXPECT_EQ(fs::last_write_time(file), before) << "the saved progress is left as it was";
  EXPECT_EQ(fs::file_size(file), size);
}

// Unlike the tests above, this one asks for a moment in the course of play: `--campaign` with
// level 3, and a picture timed from the end of the chest room. The folder starts empty, so no
// stored progress helps the run along. A zero exit code and the picture file are what count; the
// image itself is not compared.
TEST(ScreenshotCommandTest, TheChestRoomAtItsEndIsReachedByTheCampaignsPlayer) {
  const char* display = std::getenv("DISPLAY");
  if (!app::HasWindowBackend() || !display || !*display) GTEST_SKIP() << "needs a window: run under xvfb-run";
  test::TempFolder given;
  const fs::path picture = given.Path() / "end.png";
  const test::ChildResult result = test::RunInChild([&] {
    // Each option and its value are separate elements, as a shell would split them.
    const std::vector<std::string> args = {"horde-highway",
                                           "screenshot",
                                           "--out",
                                           picture.string(),
                                           "--size",
                                           "270x480",
                                           "--campaign",
                                           "--level",
                                           "3",
                                           "--after",
                                           "chest-room-end",
                                           "--at",
                                           "0.2",
                                           "--data-dir",
                                           given.Path().string()};
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return app::RunCommandLine(static_cast<int>(argv.size()), argv.data());
  });
  ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
  EXPECT_TRUE(fs::exists(picture));
}

}  // namespace
