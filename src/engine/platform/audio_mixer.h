// A software mixer: voices that play mono sounds at a gain and a pitch on the effects and music
// buses, summed into mono float samples. It knows no device; a backend feeds one.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/audio.h"

namespace engine {

/// Clicks are kept out by ramps: a voice fades in over its first kStartSeconds and out over
/// kStopSeconds when stopped (or when it is near the end of its sound), and gain, pitch and bus
/// volume changes glide with a time constant of kGlideSeconds. A peak limiter keeps the sum
/// within ±kCeiling. Not thread-safe: the owner locks.
class AudioMixer {
 public:
  static constexpr int kMaxVoices = 32;
  static constexpr float kStartSeconds = 0.004f;
  static constexpr float kStopSeconds = 0.015f;
  static constexpr float kGlideSeconds = 0.005f;
  static constexpr float kCeiling = 0.95f;

  explicit AudioMixer(int sampleRate);

  int sampleRate() const { return rate_; }
  /// Adds a sound under `name`: mono samples recorded at `rate` Hz. A name given twice replaces
  /// the sound for voices started later.
  void AddSound(std::string name, std::vector<float> samples, int rate);
  bool HasSound(std::string_view name) const;
  /// Names a sound that is on its way (a download, say): until AddSound brings it, a loop of it
  /// waits, silent, and then starts; a one-shot of it is dropped like an unknown sound's.
  void ExpectSound(std::string name);

  /// Starts a voice; 0 when the sound is unknown (and not an expected loop) or every voice is
  /// busy (a new sound is dropped rather than one cut off with a click).
  VoiceId Play(std::string_view sound, const SoundParams& params);
  void SetVoice(VoiceId voice, float gain, float pitch);
  void Stop(VoiceId voice);
  void SetBusVolume(engine::AudioBus bus, float volume);
  size_t playingCount() const;

  /// Overwrites `out` with the next `count` samples of the mix.
  void Mix(float* out, int count);

 private:
  struct Sound {
    std::string name;
    std::vector<float> samples;
    double step = 1.0;  // source samples per output sample at pitch 1
  };
  struct Voice {
    VoiceId id = 0;                // 0: free
    const Sound* sound = nullptr;  // null while it waits for an expected sound
    std::string waitingFor;
    double position = 0.0;
    float gain = 0.0f, targetGain = 0.0f;
    float pitch = 1.0f, targetPitch = 1.0f;
    float fade = 0.0f;  // the start and stop ramp, 0..1
    bool loop = false;
    bool stopping = false;
    engine::AudioBus bus = engine::AudioBus::Effects;
  };

  Voice* Find(VoiceId voice);
  const Sound* FindSound(std::string_view name) const;
  /// One voice's next sample; frees the voice when it has ended.
  float Next(Voice& voice);

  int rate_;
  float glide_;      // per-sample share of the way to a target
  float startStep_;  // ramp steps per sample
  float stopStep_;
  std::vector<std::unique_ptr<Sound>> sounds_;  // voices point at them; a replaced one stays
  std::vector<std::string> expected_;
  std::array<Voice, kMaxVoices> voices_{};
  std::array<float, 2> busVolume_{1.0f, 1.0f};
  std::array<float, 2> busTarget_{1.0f, 1.0f};
  float limiterGain_ = 1.0f;
  float limiterRelease_;
  VoiceId nextId_ = 1;
};

}  // namespace engine
