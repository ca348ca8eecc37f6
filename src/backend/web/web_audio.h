// Sound in the browser: the game's own mixer, fed to Web Audio from the frame loop. The page's
// sound files are decoded by the browser (so any format it plays will do) and handed to the mixer
// as they arrive. Browsers start sound only after a tap or a key: until then the mix is made and
// dropped, so that the music is in step when it starts. Without Web Audio the game plays silently.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/audio_mixer.h"
#include "engine/platform/audio.h"

namespace backend {

class WebAudio : public engine::Audio {
 public:
  /// How far ahead of the speakers the mix is queued: enough to ride over a late frame.
  static constexpr double kLeadSeconds = 0.12;

  /// Creates the page's audio context and starts decoding every sound file in `soundFolder`.
  /// False with the reason when the browser has no Web Audio or there are no sounds.
  bool Open(const std::filesystem::path& soundFolder, std::string* error);

  /// Once a frame: mixes what the speakers will need next (`frameSeconds` of it while the
  /// browser holds the sound back).
  void Pump(float frameSeconds);

  /// A decoded sound arrives (called from the page's decoder).
  void AddDecoded(int index, std::vector<float> samples, int rate);

  engine::VoiceId Play(std::string_view sound, const engine::SoundParams& params) override;
  void SetVoice(engine::VoiceId voice, float gain, float pitch) override;
  void Stop(engine::VoiceId voice) override;
  void SetBusVolume(engine::AudioBus bus, float volume) override;

 private:
  std::unique_ptr<engine::AudioMixer> mixer_;
  std::vector<std::string> names_;
  std::vector<float> block_;
};

}  // namespace backend
