// The data file: created empty at the first launch, kept after, failures logged and swallowed.
#include "game/util/FileManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/platform/data_folder.h"
#include "support/temp_folder.h"

namespace {

class FileManagerTest : public testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  FileManagerTest() { engine::DataFolder::SetOverride(dataFolder); }
  ~FileManagerTest() override { engine::DataFolder::ResetForTests(); }

  /// One start of the game scene: a new engine with a FileManager that starts in its first frame.
  void Launch() {
    engine::Engine engine;
    engine.scene().CreateObject("GameManager").AddComponent<game::FileManager>();
    engine.Frame(kFrame);
  }

  test::TempFolder folder;
  std::filesystem::path dataFolder = folder.Path() / "data";  // missing until the first save
  std::filesystem::path dataFile = dataFolder / "file.data";
};

TEST_F(FileManagerTest, FirstLaunchCreatesAnEmptyFileAndLaterLaunchesKeepIt) {
  engine::LogCapture log;
  Launch();
  ASSERT_TRUE(std::filesystem::is_regular_file(dataFile));
  EXPECT_EQ(std::filesystem::file_size(dataFile), 0u);
  // Recreating the file would stamp it with the current time.
  const auto past = std::filesystem::last_write_time(dataFile) - std::chrono::hours(24 * 365);
  std::filesystem::last_write_time(dataFile, past);

  Launch();
  EXPECT_EQ(std::filesystem::file_size(dataFile), 0u);
  EXPECT_EQ(std::filesystem::last_write_time(dataFile), past);  // opened and closed only
  EXPECT_EQ(log.Count(spdlog::level::err), 0);
}

TEST_F(FileManagerTest, SaveReplacesTheFileWithAnEmptyOneAndDeleteRemovesIt) {
  engine::Engine engine;
  auto& files = engine.scene().CreateObject("GameManager").AddComponent<game::FileManager>();
  EXPECT_EQ(files.DataFilePath(), dataFile);
  std::filesystem::create_directories(dataFolder);
  test::WriteBytes(dataFile, "stale");
  EXPECT_TRUE(files.Save());
  EXPECT_EQ(std::filesystem::file_size(dataFile), 0u);
  EXPECT_TRUE(files.Delete());
  EXPECT_FALSE(std::filesystem::exists(dataFile));
  EXPECT_FALSE(files.Delete());
}

TEST_F(FileManagerTest, FailuresAreLoggedOnceAndSwallowed) {
  engine::Engine engine;
  auto& files = engine.scene().CreateObject("GameManager").AddComponent<game::FileManager>();
  {
    engine::LogCapture log;
    EXPECT_FALSE(files.Load());  // no file yet
    EXPECT_EQ(log.Count(spdlog::level::err), 1);
  }
  // A file where the data folder should be: nothing can be created in it.
  test::WriteBytes(dataFolder, "not a folder");
  engine::LogCapture log;
  engine.Frame(kFrame);  // Start: no file, so Save, which fails
  EXPECT_EQ(log.Count(spdlog::level::err), 1);
  EXPECT_FALSE(files.Save());
  EXPECT_EQ(log.Count(spdlog::level::err), 2);
  EXPECT_EQ(test::ReadBytes(dataFolder), "not a folder");
}

}  // namespace
