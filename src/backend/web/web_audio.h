// Sound in the browser: the game's own mixer, fed to Web Audio from the frame loop. The sound
// files are fetched beside the page once the game runs (the first screen does not wait for
// them) and decoded by the browser (so any format it plays will do); a loop asked for before its
// file has arrived starts when it does. Browsers let sound start only at a touch, a click or a
// key, so the audio context is made at the first of these; until then the mix is made and
// dropped, so that the music is in step when it starts. Without Web Audio the game plays silently.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/audio.h"
#include "engine/platform/audio_mixer.h"

namespace backend {

class WebAudio : public engine::Audio {
 public:
  /// The mix's rate, and the one the audio context is asked for (the browser converts, if it must).
  static constexpr int kSampleRate = 48000;
  /// How far ahead of the speakers the mix is queued: enough to ride over a late frame.
  static constexpr double kLeadSeconds = 0.12;

  /// Starts fetching and decoding each of `sounds` from `folderUrl` + name + ".wav" and waits for
  /// the player's first touch, click or key to make the audio context. False with the reason when
  /// the browser has no Web Audio or there are no sounds.
  bool Open(const std::vector<std::string>& sounds, const std::string& folderUrl, std::string* error);

  /// Once a frame: mixes what the speakers will need next (`frameSeconds` of it while there is no
  /// sound yet).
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
