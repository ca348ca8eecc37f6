// Soak: the game scene reloaded again and again in one process, headless, cycling through the
// shipped levels. Every 100 reloads the object count, the running sequences and the resident
// memory are sampled; all three must stay flat. HORDE_SOAK_RELOADS sets the number of reloads
// (200 by default; the dedicated run uses 1,000).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "app/run/bot.h"
#include "content/LevelLibrary.h"
#include "engine/core/scene.h"
#include "support/game_fixture.h"

namespace {

int Reloads() {
  const char* text = std::getenv("HORDE_SOAK_RELOADS");
  return text && std::atoi(text) >= 100 ? std::atoi(text) : 200;
}

/// Resident memory in KiB, from /proc/self/statm.
long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

struct Sample {
  int reloads;
  size_t objects;
  size_t sequences;
  long residentKiB;
};

class SoakTest : public test::GameFixture {
 protected:
  // The play control shows after 0.8 s and the fade into play takes 1 s: this drives for 1.5 s.
  static constexpr int kFramesPerReload = 200;
};

}  // namespace

TEST_F(SoakTest, ReloadingLevelsLeavesObjectsSequencesAndMemoryFlat) {
  content::LevelLibrary::ResetForTests();
  ASSERT_TRUE(content::LevelLibrary::LoadAll()) << content::LevelLibrary::error();
  // Events go to a file, as in the game; the memory kit of the tests would keep every one.
  engine::Analytics::SetCurrent(engine::FileAnalytics::InFolder(folder.Path()));
  const int levels = static_cast<int>(content::LevelLibrary::levels().size());
  std::vector<Sample> samples;
  const int reloads = Reloads();
  for (int reload = 1; reload <= reloads; ++reload) {
    // The same level comes back at every sample, so that the counts compare.
    prefs.SetInt("Level", 1 + reload % levels);
    engine::Random::Seed(1);
    LoadGame();
    // The bot presses play and drives a little: zombies wake, coins fly, sequences run.
    app::Bot bot(engine, app::BotKind::Steer);
    engine.input().SetSource(&bot);
    Frames(kFramesPerReload);
    engine.input().SetSource(&input);
    if (reload % 100 == 0) {
      samples.push_back(
          {reload, engine.scene().ObjectCount(), engine.sequences().RunningCount(), ResidentKiB()});
      std::printf("after %d reloads: %zu objects, %zu sequences, %ld KiB resident\n", reload,
                  samples.back().objects, samples.back().sequences, samples.back().residentKiB);
    }
  }
  ASSERT_GE(samples.size(), 2u);
  for (const Sample& sample : samples) {
    EXPECT_EQ(sample.objects, samples.front().objects) << "after " << sample.reloads << " reloads";
    EXPECT_EQ(sample.sequences, samples.front().sequences) << "after " << sample.reloads << " reloads";
  }
#if !defined(__SANITIZE_ADDRESS__)
  // The address sanitizer holds freed memory back for a while, so memory is only judged without it.
  // The first sample has every level's templates built once; after that nothing may grow.
  const auto [low, high] =
      std::minmax_element(samples.begin(), samples.end(),
                          [](const Sample& a, const Sample& b) { return a.residentKiB < b.residentKiB; });
  EXPECT_LE(high->residentKiB - low->residentKiB, 512) << "resident memory grew by more than 512 KiB";
#endif
}
