// Sound through SDL: the shipped sounds' waveforms, and what the device really plays, heard
// through SDL's disk driver.
#include <gtest/gtest.h>

#if HORDE_HAS_WINDOW

#include <cmath>

#include "backend/sdl/sdl_audio.h"
#include "engine/platform/asset_folder.h"
#include "game/presentation/GameSounds.h"
#include "support/disk_audio.h"
#include "support/temp_folder.h"

namespace {

using backend::AudioClock;
using backend::SdlAudio;

std::filesystem::path SoundFolder() {
  return engine::AssetFolder(engine::AssetKind::Sounds);
}

TEST(SoundAssetsTest, EverySoundOfTheGameIsThereWithCleanEdgesAndSensibleLevels) {
  for (const game::SoundInfo& info : game::AllSounds()) {
    backend::WavSound sound;
    std::string error;
    // Sound names are file names without their extension. A failed load ends the test, since the
    // checks below need the samples.
    ASSERT_TRUE(backend::LoadWav(SoundFolder() / (std::string(info.name) + ".wav"), sound, &error)) << error;
    const std::vector<float>& s = sound.samples;
    // Besides catching stubs, this keeps front(), the division and the percentile below from
    // running on an empty sound.
    ASSERT_GT(s.size(), 100u) << info.name;
    float peak = 0.0f;
    double energy = 0.0;
    std::vector<float> steps;
    for (size_t i = 0; i < s.size(); ++i) {
      peak = std::max(peak, std::abs(s[i]));
      energy += static_cast<double>(s[i]) * s[i];
      if (i > 0) steps.push_back(std::abs(s[i] - s[i - 1]));
    }
    // Ten times the logarithm of the mean square equals twenty times that of the RMS: an RMS of
    // 0.1 has a mean square of 0.01 and gives -20 dB.
    const double rmsDb = 10.0 * std::log10(energy / static_cast<double>(s.size()));
    EXPECT_GE(peak, 0.3f) << info.name;
    EXPECT_LE(peak, 0.9f) << info.name << ": headroom for several sounds at once";
    EXPECT_GT(rmsDb, -28.0) << info.name;
    EXPECT_LT(rmsDb, -10.0) << info.name;
    EXPECT_LE(static_cast<double>(s.size()) / sound.rate, 10.0) << info.name;
    std::sort(steps.begin(), steps.end());
    // The 99th percentile: of 1000 sorted steps it takes number 990, so a few steep ones don't set
    // the measure. A loop's jump from its last sample back to its first must not exceed it.
    const float typical = steps[steps.size() * 99 / 100];
    if (info.loops) {
      EXPECT_LE(std::abs(s.front() - s.back()), typical)
          << info.name << ": the loop's seam is a step like any other";
    } else {
      EXPECT_LE(std::abs(s.front()), 1e-3f) << info.name << " starts at silence";
      EXPECT_LE(std::abs(s.back()), 1e-3f) << info.name << " ends at silence";
    }
  }
}

// The members depend on their order: disk is given folder's path, so folder comes first, and
// audio, being last, is destroyed before the other two.
class SdlAudioTest : public ::testing::Test {
 protected:
  void Open() {
    std::string error;
    // On the game-frame clock the sound moves on by the time given to Advance, so the tests need
    // not wait in real time.
    if (!audio.Open(SoundFolder(), AudioClock::kGameFrames, &error)) GTEST_SKIP() << error;
    // The checks read what the disk driver wrote, so any other driver would leave them without
    // data.
    ASSERT_EQ(audio.driver(), "disk");
  }
  test::TempFolder folder;
  test::DiskAudio disk{folder.Path()};
  SdlAudio audio;
};

TEST_F(SdlAudioTest, ASoundStartedAtAFrameIsHeardFromThatFrameOn) {
  Open();
  for (int frame = 0; frame < 6; ++frame) audio.Advance(1.0f / 60.0f);  // 0.1 s of silence
  audio.Play("coin", {});
  for (int frame = 0; frame < 30; ++frame) audio.Advance(1.0f / 60.0f);
  // The output is closed before it is read back, so the samples are complete.
  audio.Close();
  const std::vector<float> out = disk.Samples();
  // 6 + 30 frames of 1/60 s make 0.6 s.
  ASSERT_GE(out.size(), static_cast<size_t>(0.6 * SdlAudio::kSampleRate));
  constexpr int kRate = SdlAudio::kSampleRate;
  // The window stops 5 ms short of the start at 0.1 s, so rounding at the edge doesn't matter.
  EXPECT_EQ(test::DiskAudio::Peak(out, kRate, 0.0, 0.095), 0.0f) << "silent before the coin";
  EXPECT_GT(test::DiskAudio::Peak(out, kRate, 0.1, 0.2), 0.2f) << "the chime right after it";
  // Started at 0.1 s, the coin has to be over by 0.45 s.
  EXPECT_EQ(test::DiskAudio::Peak(out, kRate, 0.45, 0.6), 0.0f) << "and silence once it is over";
}

TEST_F(SdlAudioTest, AMutedBusPlaysSilence) {
  Open();
  audio.SetBusVolume(engine::AudioBus::Effects, 0.0f);
  audio.Play("zombie_hit", {});
  audio.Play("music_drive", {.loop = true, .bus = engine::AudioBus::Music});
  for (int frame = 0; frame < 20; ++frame) audio.Advance(1.0f / 60.0f);
  audio.SetBusVolume(engine::AudioBus::Music, 0.0f);
  for (int frame = 0; frame < 20; ++frame) audio.Advance(1.0f / 60.0f);
  audio.Close();
  const std::vector<float> out = disk.Samples();
  constexpr int kRate = SdlAudio::kSampleRate;
  EXPECT_GT(test::DiskAudio::Peak(out, kRate, 0.0, 0.3), 0.05f) << "the music plays";
  // The music is muted after 20 frames, at 0.33 s; beginning at 0.42 s leaves the glide time to
  // reach exact silence. All 40 frames end at 0.67 s.
  EXPECT_EQ(test::DiskAudio::Peak(out, kRate, 0.42, 0.66), 0.0f) << "until its bus is muted too";
}

TEST(SdlAudioOpenTest, WithoutADeviceItSaysWhyAndPlaysNothing) {
  // SDL reads this variable when its audio starts up, so it has to be set before Open.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudio audio;
  std::string error;
  EXPECT_FALSE(audio.Open(SoundFolder(), AudioClock::kRealTime, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(audio.isOpen());
  // Play on an output that did not open returns 0, the id that stands for no voice, so the game
  // can run on without sound.
  EXPECT_EQ(audio.Play("coin", {}), 0u);
  // The environment belongs to the whole process; left set, it would reach the tests that run
  // after this one.
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace

#else
TEST(SdlAudioTest, NeedsTheWindowBackend) {
  GTEST_SKIP() << "built without the window backend";
}
#endif
