// Sound through SDL: what the device really plays, heard through SDL's disk driver.
#include <gtest/gtest.h>

#if HORDE_HAS_WINDOW

#include <cmath>

#include "backend/sdl/sdl_audio.h"
#include "engine/platform/asset_folder.h"
#include "support/disk_audio.h"
#include "support/temp_folder.h"

namespace {

using backend::AudioClock;
using backend::SdlAudio;

std::filesystem::path SoundFolder() {
  return engine::AssetFolder(engine::AssetKind::Sounds);
}

// Plays into SDL's disk driver, so a test can read back what was heard. Members are destroyed in
// reverse order: the audio goes first, then the driver setup, then the folder it was given.
class SdlAudioTest : public ::testing::Test {
 protected:
  // With the kGameFrames clock, sound time moves by what the test passes to Advance() and not by
  // the wall clock.
  void Open() {
    std::string error;
    if (!audio.Open(SoundFolder(), AudioClock::kGameFrames, &error)) GTEST_SKIP() << error;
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
  // Closed before the samples are read, so that the recording is complete.
  audio.Close();
  const std::vector<float> out = disk.Samples();
  ASSERT_GE(out.size(), static_cast<size_t>(0.6 * SdlAudio::kSampleRate));
  constexpr int kRate = SdlAudio::kSampleRate;
  // The coin starts after 6 / 60 = 0.1 s. The window ends 5 ms earlier, to stay clear of its first
  // samples.
  EXPECT_EQ(test::DiskAudio::Peak(out, kRate, 0.0, 0.095), 0.0f) << "silent before the coin";
  EXPECT_GT(test::DiskAudio::Peak(out, kRate, 0.1, 0.2), 0.2f) << "the chime right after it";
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
  // The mute comes after 20 / 60 = 0.33 s and the run ends at 0.67 s. Measuring from 0.42 leaves
  // time for sound already under way to run out.
  EXPECT_EQ(test::DiskAudio::Peak(out, kRate, 0.42, 0.66), 0.0f) << "until its bus is muted too";
}

TEST(SdlAudioOpenTest, WithoutADeviceItSaysWhyAndPlaysNothing) {
  // The last argument replaces a value that is already set. The variable belongs to the whole
  // process, so it is unset at the end for the tests that follow.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudio audio;
  std::string error;
  EXPECT_FALSE(audio.Open(SoundFolder(), AudioClock::kRealTime, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(audio.isOpen());
  // 0 is what Play() returns when nothing was started.
  EXPECT_EQ(audio.Play("coin", {}), 0u);
  unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudioOpenTest, AlsaLeavesNoLinesOfItsOwnWhenItFindsNoCard) {
  // ALSA's driver by name: on a machine without a card its library used to print eight lines.
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "no-such-card", 1);
  testing::internal::CaptureStderr();
  SdlAudio audio;
  std::string error;
  const bool opened = audio.Open(SoundFolder(), AudioClock::kRealTime, &error);
  audio.Close();
  const std::string printed = testing::internal::GetCapturedStderr();
  unsetenv("AUDIODEV");
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
  // Opening may still succeed on some machines, so an error text is required only after a failure.
  if (!opened) {
    EXPECT_FALSE(error.empty()) << "SDL says why, once, in the error";
  }
}

}  // namespace

#else
TEST(SdlAudioTest, NeedsTheWindowBackend) {
  GTEST_SKIP() << "built without the window backend";
}
#endif
