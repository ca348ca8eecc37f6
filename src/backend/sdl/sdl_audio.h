// Sound through SDL2's audio device: the game's mixer fed from the device's thread, and the
// sounds of assets/sounds loaded from their WAV files.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/audio_mixer.h"
#include "engine/platform/audio.h"

namespace backend {

/// A WAV file as mono float samples (channels averaged) at the file's own rate.
struct WavSound {
  std::vector<float> samples;
  int rate = 0;
};
/// Reads any WAV file SDL can read. False with `error` naming the file.
bool LoadWav(const std::filesystem::path& path, WavSound& out, std::string* error);

/// How the output follows the game.
enum class AudioClock {
  /// The device's thread mixes as it plays: the lowest latency, for a person at the window.
  kRealTime,
  /// The game's frames drive the output: each Advance mixes that much sound, and the device
  /// waits for it. The output is then the same for every run of the same game, however fast
  /// the frames come, which is what checks through SDL's disk driver need.
  kGameFrames,
};

class SdlAudio : public engine::Audio {
 public:
  static constexpr int kSampleRate = 44100;

  SdlAudio() = default;
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  /// Opens the default output device and loads every .wav in `soundFolder`. False with the
  /// reason (no audio device, no sounds) when nothing could be opened.
  bool Open(const std::filesystem::path& soundFolder, AudioClock clock, std::string* error);
  /// Stops the device; with kGameFrames, after everything mixed so far has been played.
  void Close();
  bool isOpen() const { return device_ != 0; }
  /// The SDL driver in use ("pulseaudio", "alsa", "disk"...).
  const std::string& driver() const { return driver_; }

  /// kGameFrames: mixes `seconds` of output now (a paused frame, of 0 s, mixes none).
  void Advance(float seconds);

  engine::VoiceId Play(std::string_view sound, const engine::SoundParams& params) override;
  void SetVoice(engine::VoiceId voice, float gain, float pitch) override;
  void Stop(engine::VoiceId voice) override;
  void SetBusVolume(engine::AudioBus bus, float volume) override;

 private:
  static void Callback(void* self, Uint8* stream, int bytes);
  void Fill(float* out, int count);

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  engine::AudioMixer mixer_{kSampleRate};
  AudioClock clock_ = AudioClock::kRealTime;
  SDL_AudioDeviceID device_ = 0;
  std::string driver_;
  bool initialised_ = false;
  // kGameFrames: mixed samples waiting for the device, and the fraction of a sample owed.
  std::deque<float> queue_;
  double owed_ = 0.0;
  bool draining_ = false;
  uint64_t callbacks_ = 0;
};

}  // namespace backend
