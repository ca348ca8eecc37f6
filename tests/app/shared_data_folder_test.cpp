// Several processes on one data folder: writers take turns through the folder's lock, so that
// none tears the store or loses another's value, and a game keeps the folder for its whole run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/cli/command_line.h"
#include "engine/platform/file_io.h"
#include "engine/prefs/file_prefs_backend.h"
#include "engine/prefs/open_preferences.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

int RunTool(std::vector<std::string> args) {
  args.insert(args.begin(), "horde-highway");
  std::vector<const char*> argv;
  for (const auto& arg : args) argv.push_back(arg.c_str());
  return app::RunCommandLine(static_cast<int>(argv.size()), argv.data());
}

engine::PrefEntries ReadStore(const fs::path& folder) {
  engine::PrefEntries entries;
  std::string error;
  EXPECT_EQ(engine::ReadPrefsFile(folder / "prefs.json", &entries, nullptr, &error),
            engine::PrefsFileState::kLoaded)
      << error;
  return entries;
}

/// Files that only a torn or interrupted write leaves behind.
std::vector<std::string> Leftovers(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".corrupt") != std::string::npos ||
        engine::IsTemporaryFor(folder / "prefs.json", entry.path()))
      found.push_back(name);
  }
  return found;
}

}  // namespace

TEST(SharedDataFolderTest, EightPrefsSetsAtOnceAllLand) {
  const struct {
    const char* key;
    const char* value;
    engine::PrefValue stored;
  } writes[] = {{"Level", "5", 5},           {"CarSpeed", "21", 21.0f},   {"Coin", "777", 777},
                {"FuelTankIdx", "1", 1},     {"GunIdx", "1", 1},          {"ArmorIdx", "2", 2},
                {"TransmissionIdx", "3", 3}, {"FuelSpeed", "0.08", 0.08f}};
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    test::TempFolder folder;
    const std::string dir = folder.Path().string();
    std::vector<std::unique_ptr<test::Child>> writers;
    for (const auto& write : writes) {
      writers.push_back(std::make_unique<test::Child>([&] {
        return RunTool({"prefs", "set", write.key, write.value, "--data-dir", dir});
      }));
    }
    for (auto& writer : writers) {
      const test::ChildResult result = writer->Wait();
      EXPECT_EQ(result.exitCode, 0) << result.err;
      EXPECT_EQ(result.err.find("could not"), std::string::npos) << result.err;
    }
    const engine::PrefEntries stored = ReadStore(folder.Path());
    for (const auto& write : writes) {
      ASSERT_TRUE(stored.count(write.key)) << write.key << " was lost";
      EXPECT_EQ(stored.at(write.key), write.stored) << write.key;
    }
    EXPECT_TRUE(Leftovers(folder.Path()).empty());
  }
}

TEST(SharedDataFolderTest, AGameKeepsTheFolderUntilItEndsAndAWaitingWriteComesAfter) {
  test::TempFolder folder;
  const std::string dir = folder.Path().string();
  int release[2];
  ASSERT_EQ(::pipe(release), 0);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);

  // The game: opens the store, says so, then holds it until told to end; its last change is
  // written as it closes.
  // Every child closes its copy of the release pipe's writing end, so that closing the parent's
  // ends the game.
  test::Child game([&] {
    ::close(release[1]);
    std::string error;
    auto store = engine::OpenPreferences(folder.Path(), &error);
    if (!store->Persistent()) return 3;
    store->SetInt("Coin", 40);
    store->Save();
    char byte = 1;
    if (::write(ready[1], &byte, 1) != 1) return 4;
    if (::read(release[0], &byte, 1) < 0) return 5;
    store->SetInt("Coin", 41);
    return 0;
  });
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);

  const auto setLevel = [&](const char* wait) {
    return [&, wait] {
      ::close(release[1]);
      return RunTool({"prefs", "set", "Level", "9", "--wait", wait, "--data-dir", dir});
    };
  };
  EXPECT_EQ(test::RunInChild(setLevel("0")).exitCode, 1) << "the folder is in use";
  test::Child waiting(setLevel("60"));
  ::close(release[1]);
  EXPECT_EQ(game.Wait().exitCode, 0);
  const test::ChildResult set = waiting.Wait();
  EXPECT_EQ(set.exitCode, 0) << set.err;

  const engine::PrefEntries stored = ReadStore(folder.Path());
  EXPECT_EQ(stored.at("Coin"), engine::PrefValue(41)) << "the game's last write is kept";
  EXPECT_EQ(stored.at("Level"), engine::PrefValue(9)) << "the waiting write came after it";
  for (int fd : {release[0], ready[0], ready[1]}) ::close(fd);
}
