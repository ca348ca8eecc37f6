// Sound: named sounds played on voices with a gain and a pitch, on two buses (effects and
// music) whose volumes the player sets. A silent backend until the window opens a real one.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AudioBus : uint8_t { Effects, Music };

struct SoundParams {
  /// Loudness against the sound's own level: 1 as made, 0 silent.
  float gain = 1.0f;
  /// Playback speed: 2 is an octave up and half as long.
  float pitch = 1.0f;
  /// Plays until stopped, from the end back to the start.
  bool loop = false;
  AudioBus bus = AudioBus::Effects;
};

/// A playing voice; 0 is none.
using VoiceId = uint32_t;

/// Main thread only. Every call returns at once and never fails the game: a sound that cannot
/// play gives voice 0, and calls on voice 0 or on a voice that has ended do nothing.
class Audio {
 public:
  virtual ~Audio() = default;

  /// Starts `sound` (the file's name in assets/sounds, without ".wav").
  virtual VoiceId Play(std::string_view sound, const SoundParams& params) = 0;
  /// Changes a voice's gain and pitch; the change glides over a few milliseconds.
  virtual void SetVoice(VoiceId voice, float gain, float pitch) = 0;
  /// Ends a voice with a short fade.
  virtual void Stop(VoiceId voice) = 0;
  /// The player's volume of a bus, 0..1.
  virtual void SetBusVolume(AudioBus bus, float volume) = 0;

  /// The backend in use; a NoAudio until SetCurrent is called.
  static Audio& Current();
  /// Makes `backend` the current one (a NoAudio when null) and returns it.
  static Audio& SetCurrent(std::unique_ptr<Audio> backend);
  static void ResetForTests();

 private:
  static std::unique_ptr<Audio>& Slot();
};

/// Plays nothing: headless runs and machines without a sound device.
class NoAudio : public Audio {
 public:
  VoiceId Play(std::string_view, const SoundParams&) override { return 0; }
  void SetVoice(VoiceId, float, float) override {}
  void Stop(VoiceId) override {}
  void SetBusVolume(AudioBus, float) override {}
};

/// Keeps what the game asked for, for tests: every sound started, the voices still playing and
/// the bus volumes.
class RecordingAudio : public Audio {
 public:
  struct Voice {
    std::string sound;
    SoundParams params;
    bool playing = true;
  };

  VoiceId Play(std::string_view sound, const SoundParams& params) override;
  void SetVoice(VoiceId voice, float gain, float pitch) override;
  void Stop(VoiceId voice) override;
  void SetBusVolume(AudioBus bus, float volume) override { volumes_[bus] = volume; }

  /// Every voice started, in order; voice ids count from 1.
  const std::vector<Voice>& Voices() const { return voices_; }
  /// How many times `sound` was started.
  int Count(std::string_view sound) const;
  /// The volume last set for `bus`; 1 when never set.
  float BusVolume(AudioBus bus) const;

 private:
  std::vector<Voice> voices_;
  std::map<AudioBus, float> volumes_;
};

}  // namespace engine
