// Web Audio through a small JS bridge: fetched and decoded sounds, one AudioContext made at the
// first gesture, queued mix blocks.
#include "backend/web/web_audio.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

// clang-format off
// 1 when the browser has Web Audio. The context is made (or woken) at a touch, a click or a key,
// the moments at which a browser lets it sound.
EM_JS(int, horde_audio_open, (int rate), {
  const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
  if (!Context || !globalThis.OfflineAudioContext) return 0;
  const audio = { context: null, next: 0, decoder: null };
  Module.hordeAudio = audio;
  const wake = () => {
    if (!audio.context) {
      try { audio.context = new Context({ latencyHint: "interactive", sampleRate: rate }); } catch (e) {
        try { audio.context = new Context(); } catch (e2) { return; }
      }
    }
    if (audio.context.state !== "running") audio.context.resume().catch(() => {});
  };
  for (const type of ["pointerdown", "pointerup", "touchend", "mousedown", "keydown", "click"]) {
    addEventListener(type, wake, true);
  }
  return 1;
});
// Fetches a sound file and decodes it (no audio context needed for that); the samples go to the
// mixer when done. A file that does not come is left out, with a warning.
EM_JS(void, horde_audio_fetch, (void* self, int index, const char* address, int rate), {
  const audio = Module.hordeAudio;
  if (!audio.decoder) audio.decoder = new OfflineAudioContext(1, 1, rate);
  const url = UTF8ToString(address);
  fetch(url).then((response) => {
    if (!response.ok) throw new Error("HTTP " + response.status);
    return response.arrayBuffer();
  }).then((bytes) => audio.decoder.decodeAudioData(bytes)).then((buffer) => {
    const samples = buffer.getChannelData(0);
    const memory = _malloc(samples.length * 4);
    HEAPF32.set(samples, memory >> 2);
    _horde_web_audio_decoded(self, index, memory, samples.length, buffer.sampleRate);
    _free(memory);
  }).catch((error) => console.warn("sound " + url + ": " + error));
});
// Seconds of mix queued beyond what the speakers play now; -1 while there is no sound yet.
EM_JS(double, horde_audio_ahead, (), {
  const audio = Module.hordeAudio;
  if (!audio.context || audio.context.state !== "running") return -1;
  return Math.max(audio.next - audio.context.currentTime, 0);
});
EM_JS(void, horde_audio_push, (const float* samples, int count, int rate), {
  const audio = Module.hordeAudio;
  const context = audio.context;
  const buffer = context.createBuffer(1, count, rate);
  buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), 0);
  const source = context.createBufferSource();
  source.buffer = buffer;
  source.connect(context.destination);
  audio.next = Math.max(audio.next, context.currentTime + 0.01);
  source.start(audio.next);
  audio.next += count / rate;
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void horde_web_audio_decoded(void* self, int index, const float* samples,
                                                             int count, int rate) {
  // Copies the samples, because the script frees their memory as soon as this returns.
  static_cast<backend::WebAudio*>(self)->AddDecoded(index, std::vector<float>(samples, samples + count),
                                                    rate);
}

namespace backend {

bool WebAudio::Open(const std::vector<std::string>& sounds, const std::string& folderUrl,
                    std::string* error) {
  if (sounds.empty()) {
    if (error) *error = "no sounds";
    return false;
  }
  if (!horde_audio_open(kSampleRate)) {
    if (error) *error = "this browser has no Web Audio";
    return false;
  }
  mixer_ = std::make_unique<engine::AudioMixer>(kSampleRate);
  names_ = sounds;
  for (size_t i = 0; i < names_.size(); ++i) {
    mixer_->ExpectSound(names_[i]);
    const std::string url = folderUrl + names_[i] + ".wav";
    horde_audio_fetch(this, static_cast<int>(i), url.c_str(), kSampleRate);
  }
  engine::Log().info("audio: Web Audio at {} Hz once the player touches the page, {} sounds from {}",
                     kSampleRate, names_.size(), folderUrl);
  return true;
}

// Called once per decoded file, in whatever order the browser finishes. A file that fails to
// decode never gets here, and an index out of range is ignored.
void WebAudio::AddDecoded(int index, std::vector<float> samples, int rate) {
  if (mixer_ && index >= 0 && index < static_cast<int>(names_.size()))
    mixer_->AddSound(names_[static_cast<size_t>(index)], std::move(samples), rate);
}

void WebAudio::Pump(float frameSeconds) {
  if (!mixer_) return;
  const double ahead = horde_audio_ahead();
  const double seconds = ahead < 0.0 ? frameSeconds : kLeadSeconds - ahead;
  // Never more than a quarter second at once: after a long stall the mix starts again afresh.
  const int count = static_cast<int>(std::min(seconds, 0.25) * kSampleRate);
  if (count <= 0) return;
  block_.resize(static_cast<size_t>(count));
  mixer_->Mix(block_.data(), count);
  if (ahead >= 0.0) horde_audio_push(block_.data(), count, kSampleRate);
}

// Until Open has succeeded there is no mixer: Play returns 0, and the three calls below do
// nothing.
engine::VoiceId WebAudio::Play(std::string_view sound, const engine::SoundParams& params) {
  return mixer_ ? mixer_->Play(sound, params) : 0;
}

void WebAudio::SetVoice(engine::VoiceId voice, float gain, float pitch) {
  if (mixer_) mixer_->SetVoice(voice, gain, pitch);
}

void WebAudio::Stop(engine::VoiceId voice) {
  if (mixer_) mixer_->Stop(voice);
}

void WebAudio::SetBusVolume(engine::AudioBus bus, float volume) {
  if (mixer_) mixer_->SetBusVolume(bus, volume);
}

}  // namespace backend
