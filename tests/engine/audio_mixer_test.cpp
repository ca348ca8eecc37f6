// The mixer: ramps at the start and the end of every voice, glides, buses, pitch and the limiter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/audio_mixer.h"

namespace {

using engine::AudioBus;
using engine::AudioMixer;
using engine::SoundParams;

constexpr int kRate = 1000;  // one sample a millisecond keeps the numbers readable

// Mixes the next samples, carrying on where the last call stopped, so two calls in a row give one
// unbroken stretch of sound.
std::vector<float> Mix(AudioMixer& mixer, int count) {
  std::vector<float> out(static_cast<size_t>(count));
  mixer.Mix(out.data(), count);
  return out;
}

// Pass the last sample of the block before as from, so that a click right at the border between
// two blocks counts too; the default is silence. The block must not be empty.
float LargestStep(const std::vector<float>& s, float from = 0.0f) {
  float step = std::abs(s.front() - from);
  for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
  return step;
}

class AudioMixerTest : public ::testing::Test {
 protected:
  AudioMixerTest() {
    // A constant level is the worst case for clicks: any cut is a full step.
    mixer.AddSound("flat", std::vector<float>(200, 0.5f), kRate);
    // 100 samples at half the mixer's rate last 200 ms, as long as the 200 samples of "flat".
    mixer.AddSound("slow", std::vector<float>(100, 0.5f), kRate / 2);
  }
  AudioMixer mixer{kRate};
  // The largest step a ramp may take: the level over the ramp's samples, with a little slack.
  const float startStep = 0.5f / (AudioMixer::kStartSeconds * kRate) * 1.05f;
  // The full level of 0.5 spread over the samples of the stop ramp, plus 5%. Tests with sounds at
  // another level need a limit of their own.
  const float stopStep = 0.5f / (AudioMixer::kStopSeconds * kRate) * 1.05f;
  // The largest step of a glide from the full level to 0.
  const float glideStep = 0.5f * (1.0f - std::exp(-1.0f / (AudioMixer::kGlideSeconds * kRate))) * 1.01f;
};

TEST_F(AudioMixerTest, AVoiceFadesInAndOutOfSilenceEvenWhenItsSoundDoesNot) {
  ASSERT_NE(mixer.Play("flat", {}), 0u);
  const std::vector<float> out = Mix(mixer, 260);
  EXPECT_LE(LargestStep(out), std::max(startStep, stopStep)) << "no click at the start or the end";
  // Sample 100 is the middle of the 200, clear of both ramps, so the sound's own level must come
  // through unchanged.
  EXPECT_NEAR(out[100], 0.5f, 1e-4f);
  EXPECT_EQ(out.back(), 0.0f);
  EXPECT_EQ(mixer.playingCount(), 0u) << "the voice ends with its sound";
}

TEST_F(AudioMixerTest, StopFadesOutAndFreesTheVoice) {
  // A loop never ends by itself, so the silence below can only come from Stop.
  const engine::VoiceId voice = mixer.Play("flat", {.loop = true});
  const std::vector<float> before = Mix(mixer, 50);
  mixer.Stop(voice);
  const std::vector<float> after = Mix(mixer, 40);
  EXPECT_LE(LargestStep(after, before.back()), stopStep);
  EXPECT_EQ(after.back(), 0.0f);
  EXPECT_EQ(mixer.playingCount(), 0u);
  mixer.SetVoice(voice, 1.0f, 1.0f);  // an ended voice ignores calls
  // 0 is what Play returns when it starts no voice; stopping it must do nothing.
  mixer.Stop(0);
  EXPECT_EQ(Mix(mixer, 5), std::vector<float>(5, 0.0f));
}

TEST_F(AudioMixerTest, PitchAndTheSoundsOwnRateSetHowLongItLasts) {
  // The length in output samples is the sound's duration divided by the pitch: "flat" at 0.5 takes
  // 200 / 0.5 = 400, and "slow" takes 100 samples at two output samples each, 200.
  const struct {
    const char* sound;
    float pitch;
    int samples;
  } cases[] = {{"flat", 1.0f, 200}, {"flat", 2.0f, 100}, {"flat", 0.5f, 400}, {"slow", 1.0f, 200}};
  for (auto [sound, pitch, samples] : cases) {
    mixer.Play(sound, {.pitch = pitch});
    const std::vector<float> out = Mix(mixer, 500);
    // Searches from the end for the last sample that isn't silent. Its distance from rend() is the
    // length: a last sound at index 198 gives 199. The tolerance of 2 allows for a fade that
    // reaches 0 slightly early.
    const auto last = std::find_if(out.rbegin(), out.rend(), [](float v) { return v != 0.0f; });
    EXPECT_NEAR(static_cast<double>(out.rend() - last), samples, 2.0) << sound << " at " << pitch;
  }
}

TEST_F(AudioMixerTest, GainChangesGlide) {
  const engine::VoiceId voice = mixer.Play("flat", {.loop = true});
  const std::vector<float> loud = Mix(mixer, 50);
  mixer.SetVoice(voice, 0.0f, 1.0f);
  const std::vector<float> quiet = Mix(mixer, 100);
  EXPECT_LE(LargestStep(quiet, loud.back()), glideStep) << "no jump to the new gain";
  // An exponential glide by itself only comes closer and closer to 0, so exact silence shows that
  // the mixer settles on the target.
  EXPECT_EQ(quiet.back(), 0.0f) << "and it lands on it";
}

TEST_F(AudioMixerTest, AMutedBusIsSilentAndTheOtherPlaysOn) {
  mixer.SetBusVolume(AudioBus::Music, 0.0f);
  mixer.Play("flat", {.loop = true, .bus = AudioBus::Music});
  EXPECT_EQ(Mix(mixer, 100), std::vector<float>(100, 0.0f)) << "muted before it played: exact silence";
  mixer.Play("flat", {.loop = true, .bus = AudioBus::Effects});
  // Both loops are playing now; a level of 0.5 rather than 1.0 shows that the music adds nothing.
  EXPECT_NEAR(Mix(mixer, 50).back(), 0.5f, 1e-4f);
  mixer.SetBusVolume(AudioBus::Effects, 0.0f);
  const std::vector<float> out = Mix(mixer, 100);
  EXPECT_LE(LargestStep(out, 0.5f), glideStep);
  EXPECT_EQ(out.back(), 0.0f);
}

TEST_F(AudioMixerTest, TheLimiterKeepsAFullHouseUnderTheCeilingAndExtraVoicesAreDropped) {
  for (int i = 0; i < AudioMixer::kMaxVoices; ++i) ASSERT_NE(mixer.Play("flat", {.loop = true}), 0u);
  EXPECT_EQ(mixer.Play("flat", {}), 0u);
  EXPECT_EQ(mixer.Play("no such sound", {}), 0u);
  const std::vector<float> out = Mix(mixer, 100);
  for (float v : out) ASSERT_LE(std::abs(v), AudioMixer::kCeiling + 1e-6f);
  // Being under the ceiling is not enough, as silence would pass too: the limiter should hold the
  // loud sum right at it.
  EXPECT_NEAR(out.back(), AudioMixer::kCeiling, 1e-3f);
}

TEST_F(AudioMixerTest, ALoopPlaysOnPastItsEndWithoutASeam) {
  std::vector<float> ramp(100);
  // Exactly one period in 100 samples, so the last sample is one ordinary step before the first
  // and the loop has no jump of its own.
  for (size_t i = 0; i < ramp.size(); ++i)
    ramp[i] = std::sin(2.0f * 3.14159265f * static_cast<float>(i) / 100.0f);
  mixer.AddSound("sine", ramp, kRate);
  mixer.Play("sine", {.loop = true});
  const std::vector<float> out = Mix(mixer, 450);
  EXPECT_EQ(mixer.playingCount(), 1u);
  // The steepest step of this sine is about 2 * pi / 100 = 0.063, just under the limit. The first
  // ten samples are left out because of the fade-in.
  EXPECT_LE(LargestStep({out.begin() + 10, out.end()}, out[9]), 0.07f) << "the wrap is as smooth as the rest";
  EXPECT_NEAR(out[300], 0.0f, 1e-3f) << "three periods on, at the start of the sound again";
}

TEST_F(AudioMixerTest, ALoopOfAnExpectedSoundWaitsSilentlyAndStartsWhenItArrives) {
  mixer.ExpectSound("music");
  EXPECT_EQ(mixer.Play("music", {}), 0u) << "a one-shot of a sound not here yet is dropped";
  // Unlike the one-shot, a loop gets a real id while its sound is missing, so it can be stopped or
  // changed before it is heard.
  const engine::VoiceId music = mixer.Play("music", {.loop = true});
  const engine::VoiceId cancelled = mixer.Play("music", {.loop = true});
  ASSERT_NE(music, 0u);
  ASSERT_NE(cancelled, 0u);
  EXPECT_EQ(mixer.Play("never expected", {.loop = true}), 0u);
  mixer.Stop(cancelled);
  mixer.SetVoice(music, 0.5f, 1.0f);
  EXPECT_EQ(Mix(mixer, 50), std::vector<float>(50, 0.0f)) << "silent while it waits";
  EXPECT_EQ(mixer.playingCount(), 1u) << "the stopped one is gone at once";

  mixer.AddSound("music", std::vector<float>(100, 1.0f), kRate);
  const std::vector<float> out = Mix(mixer, 300);
  // The sound's level of 1.0 at a gain of 0.5 gives 0.5, the level startStep was worked out for.
  EXPECT_LE(LargestStep(out), startStep) << "it fades in, at the gain set while it waited";
  // Had the cancelled loop started as well, the level would be higher than this.
  EXPECT_NEAR(out.back(), 0.5f, 1e-3f) << "one voice, looping, at half gain";
  EXPECT_EQ(mixer.playingCount(), 1u);
  mixer.Stop(music);
  EXPECT_EQ(Mix(mixer, 40).back(), 0.0f);
  EXPECT_NE(mixer.Play("music", {}), 0u) << "once here, it plays like any other";
}

}  // namespace
