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

TEST(ScreenshotCommandTest, TheGamesDataFileGoesToTheGivenDataFolder) {
  const char* display = std::getenv("DISPLAY");
  if (!app::HasWindowBackend() || !display || !*display) GTEST_SKIP() << "needs a window: run under xvfb-run";
  test::TempFolder home, given;
  const fs::path picture = given.Path() / "shot.png";
  const test::ChildResult result = test::RunInChild([&] {
    ::setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    const std::vector<std::string> args = {
        "horde-highway", "screenshot", "--out", picture.string(), "--size",
        "270x480",       "--at",       "0.5",   "--data-dir",     given.Path().string()};
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return app::RunCommandLine(static_cast<int>(argv.size()), argv.data());
  });
  ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
  EXPECT_TRUE(fs::exists(picture));
  EXPECT_TRUE(fs::exists(given.Path() / "file.data"));
  EXPECT_FALSE(fs::exists(home.Path() / "horde-highway")) << "the user's own data folder is left alone";
}

}  // namespace
