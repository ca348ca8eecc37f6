// The class-level current sound backend, and the recording one of the tests.
#include "engine/platform/audio.h"

#include <algorithm>

namespace engine {

// Keeps one owned sound backend in a slot filled on first use, and implements a recording backend
// whose voice ids are positions in voices_ plus one, which is why entries are never removed or
// reordered.
std::unique_ptr<Audio>& Audio::Slot() {
  static std::unique_ptr<Audio> current;
  return current;
}

Audio& Audio::Current() {
  if (!Slot()) Slot() = std::make_unique<NoAudio>();
  return *Slot();
}

Audio& Audio::SetCurrent(std::unique_ptr<Audio> backend) {
  Slot() = backend ? std::move(backend) : std::make_unique<NoAudio>();
  return *Slot();
}

void Audio::ResetForTests() {
  Slot().reset();
}

VoiceId RecordingAudio::Play(std::string_view sound, const SoundParams& params) {
  voices_.push_back({std::string(sound), params, true});
  return static_cast<VoiceId>(voices_.size());
}

void RecordingAudio::SetVoice(VoiceId voice, float gain, float pitch) {
  // Id 0 has to be refused before the lookup, since voice - 1 is unsigned and would wrap round; id
  // 3 reads voices_[2].
  if (voice < 1 || voice > voices_.size() || !voices_[voice - 1].playing) return;
  voices_[voice - 1].params.gain = gain;
  voices_[voice - 1].params.pitch = pitch;
}

void RecordingAudio::Stop(VoiceId voice) {
  // Marks the entry instead of erasing it, so later ids keep their index and Count still includes
  // the stopped voice.
  if (voice >= 1 && voice <= voices_.size()) voices_[voice - 1].playing = false;
}

int RecordingAudio::Count(std::string_view sound) const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [sound](const Voice& v) { return v.sound == sound; }));
}

float RecordingAudio::BusVolume(AudioBus bus) const {
  const auto found = volumes_.find(bus);
  return found == volumes_.end() ? 1.0f : found->second;
}

}  // namespace engine
