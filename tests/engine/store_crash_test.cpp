// Saves against kill -9: a child process saves the store in a loop and tells the parent of every
// save that returned; the parent kills it (SIGKILL) at a random moment, then checks that the
// store reads whole, holds the last reported values or the ones after them, and that no
// reported value is lost. The same with two processes writing at once. HORDE_CRASH_KILLS sets
// the number of kills of each test (100 by default; the dedicated run uses 1,000).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "engine/platform/file_io.h"
#include "engine/prefs/file_prefs_backend.h"
#include "engine/prefs/open_preferences.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

int Kills() {
  const char* text = std::getenv("HORDE_CRASH_KILLS");
  return text && std::atoi(text) > 0 ? std::atoi(text) : 100;
}

/// The padding that goes with a counter value: the file's length changes from save to save, so a
/// torn file cannot pass for a whole one.
std::string Padding(int value) {
  return std::string(static_cast<size_t>(value % 97) * 40, static_cast<char>('a' + value % 26));
}

/// The values one writer saves together under its own keys.
void PutValues(engine::Preferences& store, const std::string& name, int value) {
  store.SetInt(name, value);
  store.SetInt(name + "Twin", -value);
  store.SetString(name + "Pad", Padding(value));
}

/// The writer's counter in `entries`, after checking that its values belong together; 0 when absent.
int CounterOf(const engine::PrefEntries& entries, const std::string& name) {
  const auto counter = entries.find(name);
  if (counter == entries.end()) return 0;
  const int value = std::get<int>(counter->second);
  EXPECT_EQ(entries.at(name + "Twin"), engine::PrefValue(-value)) << name << " was saved apart from its twin";
  EXPECT_EQ(entries.at(name + "Pad"), engine::PrefValue(Padding(value)));
  return value;
}

/// Spins for up to `micros` microseconds: the kill lands somewhere in the middle of a save.
void SpinFor(int micros) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(micros);
  while (std::chrono::steady_clock::now() < end) {
  }
}

class StoreCrashTest : public ::testing::Test {
 protected:
  struct Writer {
    explicit Writer(std::string writerName) : name(std::move(writerName)) {}
    std::string name;
    std::unique_ptr<test::Child> process;
    int reports = -1;  // the pipe on which the child reports each save
    int committed = 0;
  };

  void AddWriter(const char* name) { writers_.emplace_back(name); }

  ~StoreCrashTest() override {
    for (Writer& writer : writers_)
      if (writer.reports >= 0) ::close(writer.reports);
  }

  /// Starts (or restarts) a writer. It goes on from the stored counter and, after each save that
  /// returned true, writes the new value to its pipe. With `holdLock` the child opens the store
  /// once and keeps the folder's lock, as a game does; otherwise it opens, saves and closes the
  /// store for every value, as `prefs set` does, so that writers take turns.
  void Start(Writer& writer, bool holdLock) {
    if (writer.reports >= 0) ::close(writer.reports);
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const fs::path folder = folder_.Path();
    const std::string name = writer.name;
    writer.process = std::make_unique<test::Child>([folder, name, holdLock, pipe] {
      ::close(pipe[0]);
      std::unique_ptr<engine::Preferences> store;
      std::string error;
      for (;;) {
        if (!store) store = engine::OpenPreferences(folder, &error, std::chrono::seconds(60));
        if (!store->Persistent()) return 3;
        const int next = store->GetInt(name, 0) + 1;
        PutValues(*store, name, next);
        if (!store->Save()) return 4;
        if (!holdLock) store.reset();
        if (::write(pipe[1], &next, sizeof next) != sizeof next) return 5;
      }
    });
    ::close(pipe[1]);
    writer.reports = pipe[0];
  }

  /// Reads reports until `count` more have come, or the writer has ended.
  void ReadReports(Writer& writer, int count) {
    for (int i = 0; i < count; ++i) {
      int value = 0;
      if (::read(writer.reports, &value, sizeof value) != sizeof value) return;
      EXPECT_EQ(value, writer.committed + 1);
      writer.committed = value;
    }
  }

  /// Takes the reports that are there without waiting.
  void ReadWaitingReports(Writer& writer) {
    pollfd waiting{writer.reports, POLLIN, 0};
    while (::poll(&waiting, 1, 0) > 0 && (waiting.revents & POLLIN)) {
      int value = 0;
      if (::read(writer.reports, &value, sizeof value) != sizeof value) return;
      EXPECT_EQ(value, writer.committed + 1);
      writer.committed = value;
    }
  }

  /// Kills the writer and takes the reports it made before it died.
  void Kill(Writer& writer) {
    writer.process->Kill();
    ReadReports(writer, 1 << 30);
  }

  /// The store on disk after `victim` was killed: it reads whole, no writer's reported value is
  /// lost, and the victim's counter is its last reported value, or the one after it when the
  /// kill came between the rename and the report.
  void CheckStore(Writer& victim) {
    for (Writer& writer : writers_) ReadWaitingReports(writer);
    engine::PrefEntries entries;
    std::string error;
    ASSERT_EQ(engine::ReadPrefsFile(folder_.Path() / "prefs.json", &entries, nullptr, &error),
              engine::PrefsFileState::kLoaded)
        << error;
    for (Writer& writer : writers_) {
      const int stored = CounterOf(entries, writer.name);
      EXPECT_GE(stored, writer.committed) << writer.name << ": a reported save was lost";
      if (&writer != &victim) continue;
      EXPECT_LE(stored, writer.committed + 1) << writer.name;
      writer.committed = stored;
    }
  }

  /// The writer whose process id the folder's lock file holds: the one writing now, most likely.
  Writer& LockHolder() {
    const std::string holder = test::ReadBytes(folder_.Path() / "folder.lock");
    for (Writer& writer : writers_)
      if (std::to_string(writer.process->pid()) == holder) return writer;
    return writers_.front();
  }

  /// The temporary files that `pid` left in the folder.
  int TemporariesOf(pid_t pid) const {
    const fs::path store = folder_.Path() / "prefs.json";
    const std::string own = "prefs.json.tmp." + std::to_string(pid) + ".";
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder_.Path()))
      if (engine::IsTemporaryFor(store, entry.path()) && entry.path().filename().string().rfind(own, 0) == 0)
        ++count;
    return count;
  }

  /// Kills one of the writers at random moments, `kills` times; returns how many kills left a
  /// write unfinished (its temporary file in the folder).
  int KillAtRandom(int kills, bool holdLock) {
    std::mt19937 random(20);
    for (Writer& writer : writers_) Start(writer, holdLock);
    int midWrite = 0;
    for (int kill = 0; kill < kills && !HasFatalFailure(); ++kill) {
      ReadReports(writers_[random() % writers_.size()], 1 + static_cast<int>(random() % 4));
      SpinFor(static_cast<int>(random() % 400));
      Writer& victim = random() % 4 == 0 ? writers_[random() % writers_.size()] : LockHolder();
      const pid_t pid = victim.process->pid();
      Kill(victim);
      if (TemporariesOf(pid) > 0) ++midWrite;
      // The others keep writing while the store is checked, as a running game would.
      CheckStore(victim);
      Start(victim, holdLock);
    }
    for (Writer& writer : writers_) {
      Kill(writer);
      CheckStore(writer);
    }
    for (const auto& entry : fs::directory_iterator(folder_.Path()))
      EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos);
    return midWrite;
  }

  test::TempFolder folder_;
  std::vector<Writer> writers_;
};

}  // namespace

TEST_F(StoreCrashTest, ASaveKilledAtAnyMomentLeavesTheOldStoreOrTheNewOne) {
  AddWriter("Counter");
  const int kills = Kills();
  const int midWrite = KillAtRandom(kills, true);
  std::printf("%d kills, %d of them mid-write, %d saves reported\n", kills, midWrite, writers_[0].committed);
  RecordProperty("mid_write", midWrite);
}

TEST_F(StoreCrashTest, TwoWritersTakingTurnsLoseNothingWhenEitherIsKilled) {
  AddWriter("A");
  AddWriter("B");
  const int kills = Kills();
  const int midWrite = KillAtRandom(kills, false);
  std::printf("%d kills, %d of them mid-write, %d and %d saves reported\n", kills, midWrite,
              writers_[0].committed, writers_[1].committed);
  RecordProperty("mid_write", midWrite);
}
