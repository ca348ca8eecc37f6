// Mixing: per-voice resampling with linear interpolation, ramps and glides, and the limiter.
#include "engine/platform/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

size_t BusIndex(engine::AudioBus bus) {
  return bus == engine::AudioBus::Music ? 1 : 0;
}

/// One step of a glide towards `target`, landing on it once close (a mute is then exact).
void Glide(float& value, float target, float share) {
  value += (target - value) * share;
  if (std::abs(target - value) < 1e-4f) value = target;
}

}  // namespace

AudioMixer::AudioMixer(int sampleRate)
    : rate_(std::max(sampleRate, 1)),
      glide_(1.0f - std::exp(-1.0f / (kGlideSeconds * static_cast<float>(rate_)))),
      startStep_(1.0f / (kStartSeconds * static_cast<float>(rate_))),
      stopStep_(1.0f / (kStopSeconds * static_cast<float>(rate_))),
      limiterRelease_(1.0f - std::exp(-1.0f / (0.1f * static_cast<float>(rate_)))) {}

void AudioMixer::AddSound(std::string name, std::vector<float> samples, int rate) {
  auto sound = std::make_unique<Sound>();
  sound->name = std::move(name);
  sound->samples = std::move(samples);
  sound->step = static_cast<double>(std::max(rate, 1)) / static_cast<double>(rate_);
  std::erase(expected_, sound->name);
  // The loops that waited for it start now, from silence.
  if (!sound->samples.empty())
    for (Voice& voice : voices_)
      if (voice.id != 0 && !voice.sound && voice.waitingFor == sound->name) {
        voice.sound = sound.get();
        voice.waitingFor.clear();
      }
  sounds_.push_back(std::move(sound));
}

void AudioMixer::ExpectSound(std::string name) {
  if (!HasSound(name) && std::find(expected_.begin(), expected_.end(), name) == expected_.end())
    expected_.push_back(std::move(name));
}

const AudioMixer::Sound* AudioMixer::FindSound(std::string_view name) const {
  for (auto it = sounds_.rbegin(); it != sounds_.rend(); ++it)
    if ((*it)->name == name) return it->get();
  return nullptr;
}

bool AudioMixer::HasSound(std::string_view name) const {
  return FindSound(name) != nullptr;
}

AudioMixer::Voice* AudioMixer::Find(VoiceId voice) {
  if (voice == 0) return nullptr;
  for (Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

VoiceId AudioMixer::Play(std::string_view sound, const SoundParams& params) {
  const Sound* found = FindSound(sound);
  const bool waits =
      !found && params.loop && std::find(expected_.begin(), expected_.end(), sound) != expected_.end();
  if (!waits && (!found || found->samples.empty())) return 0;
  auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id == 0; });
  if (free == voices_.end()) return 0;
  Voice& voice = *free;
  voice = Voice{};
  voice.id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;
  voice.sound = found;
  if (waits) voice.waitingFor = sound;
  voice.gain = voice.targetGain = std::max(params.gain, 0.0f);
  voice.pitch = voice.targetPitch = std::max(params.pitch, 0.01f);
  voice.loop = params.loop;
  voice.bus = params.bus;
  return voice.id;
}

void AudioMixer::SetVoice(VoiceId id, float gain, float pitch) {
  if (Voice* voice = Find(id)) {
    voice->targetGain = std::max(gain, 0.0f);
    voice->targetPitch = std::max(pitch, 0.01f);
    if (!voice->sound) {  // silent while it waits: nothing to glide
      voice->gain = voice->targetGain;
      voice->pitch = voice->targetPitch;
    }
  }
}

void AudioMixer::Stop(VoiceId id) {
  if (Voice* voice = Find(id)) {
    voice->stopping = true;
    if (!voice->sound) *voice = Voice{};  // it never sounded: nothing to fade
  }
}

void AudioMixer::SetBusVolume(engine::AudioBus bus, float volume) {
  const size_t b = BusIndex(bus);
  busTarget_[b] = std::clamp(volume, 0.0f, 1.0f);
  // A bus that plays nothing takes its new volume at once: no voice can click.
  if (std::none_of(voices_.begin(), voices_.end(),
                   [bus](const Voice& v) { return v.id != 0 && v.bus == bus; }))
    busVolume_[b] = busTarget_[b];
}

size_t AudioMixer::playingCount() const {
  return static_cast<size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0; }));
}

float AudioMixer::Next(Voice& voice) {
  const std::vector<float>& samples = voice.sound->samples;
  const double length = static_cast<double>(samples.size());
  Glide(voice.gain, voice.targetGain, glide_);
  Glide(voice.pitch, voice.targetPitch, glide_);
  const double step = voice.sound->step * static_cast<double>(voice.pitch);

  // A one-shot fades out as it reaches its end, whatever the sound's own last samples are.
  const bool nearEnd = !voice.loop && voice.position + step / static_cast<double>(stopStep_) >= length;
  if (voice.stopping || nearEnd)
    voice.fade -= stopStep_;
  else
    voice.fade = std::min(1.0f, voice.fade + startStep_);
  if (voice.fade <= 0.0f && (voice.stopping || nearEnd)) {
    voice.id = 0;
    return 0.0f;
  }

  const size_t i = static_cast<size_t>(voice.position);
  const float frac = static_cast<float>(voice.position - static_cast<double>(i));
  const float a = samples[i];
  const float b = i + 1 < samples.size() ? samples[i + 1] : (voice.loop ? samples[0] : 0.0f);
  const float value = (a + (b - a) * frac) * voice.gain * std::max(voice.fade, 0.0f);

  voice.position += step;
  if (voice.position >= length) {
    if (voice.loop) {
      voice.position = std::fmod(voice.position, length);
    } else {
      voice.id = 0;  // the fade has already brought it to silence
    }
  }
  return value;
}

void AudioMixer::Mix(float* out, int count) {
  for (int n = 0; n < count; ++n) {
    for (size_t b = 0; b < busVolume_.size(); ++b) Glide(busVolume_[b], busTarget_[b], glide_);
    float sum = 0.0f;
    for (Voice& voice : voices_)
      if (voice.id != 0 && voice.sound) sum += Next(voice) * busVolume_[BusIndex(voice.bus)];
    // The limiter: back up slowly, but down at once to keep the peak under the ceiling.
    limiterGain_ += (1.0f - limiterGain_) * limiterRelease_;
    if (std::abs(sum) * limiterGain_ > kCeiling) limiterGain_ = kCeiling / std::abs(sum);
    out[n] = std::clamp(sum * limiterGain_, -1.0f, 1.0f);
  }
}

}  // namespace engine
