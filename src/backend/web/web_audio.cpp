// Web Audio through a small JS bridge: one AudioContext, decoded sounds, queued mix blocks.
#include "backend/web/web_audio.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

// clang-format off
// The context's sample rate, or 0 without Web Audio. Sound starts at the first tap or key.
EM_JS(int, horde_audio_open, (), {
  const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
  if (!Context) return 0;
  let context;
  try { context = new Context(); } catch (e) { return 0; }
  Module.hordeAudio = { context: context, next: 0 };
  const resume = () => { if (context.state !== "running") context.resume().catch(() => {}); };
  for (const type of ["pointerdown", "touchend", "keydown"]) addEventListener(type, resume, true);
  return context.sampleRate;
});
// Reads the file from the page's files and decodes it; the samples go to the mixer when done.
EM_JS(void, horde_audio_decode, (void* self, int index, const char* path), {
  const audio = Module.hordeAudio;
  let bytes;
  try { bytes = FS.readFile(UTF8ToString(path)); } catch (e) { return; }
  audio.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length)).then((buffer) => {
    const samples = buffer.getChannelData(0);
    const memory = _malloc(samples.length * 4);
    HEAPF32.set(samples, memory >> 2);
    _horde_web_audio_decoded(self, index, memory, samples.length, buffer.sampleRate);
    _free(memory);
  }, () => {});
});
// Seconds of mix queued beyond what the speakers play now; -1 while the browser holds sound back.
EM_JS(double, horde_audio_ahead, (), {
  const audio = Module.hordeAudio;
  if (audio.context.state !== "running") return -1;
  return Math.max(audio.next - audio.context.currentTime, 0);
});
EM_JS(void, horde_audio_push, (const float* samples, int count), {
  const audio = Module.hordeAudio;
  const context = audio.context;
  const buffer = context.createBuffer(1, count, context.sampleRate);
  buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), 0);
  const source = context.createBufferSource();
  source.buffer = buffer;
  source.connect(context.destination);
  audio.next = Math.max(audio.next, context.currentTime + 0.01);
  source.start(audio.next);
  audio.next += count / context.sampleRate;
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void horde_web_audio_decoded(void* self, int index, const float* samples,
                                                             int count, int rate) {
  static_cast<backend::WebAudio*>(self)->AddDecoded(index, std::vector<float>(samples, samples + count),
                                                    rate);
}

namespace backend {

bool WebAudio::Open(const std::filesystem::path& soundFolder, std::string* error) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(soundFolder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    if (error) *error = "no sounds in " + soundFolder.string();
    return false;
  }
  const int rate = horde_audio_open();
  if (rate <= 0) {
    if (error) *error = "this browser has no Web Audio";
    return false;
  }
  mixer_ = std::make_unique<engine::AudioMixer>(rate);
  for (const auto& file : files) {
    names_.push_back(file.stem().string());
    horde_audio_decode(this, static_cast<int>(names_.size() - 1), file.c_str());
  }
  engine::Log().info("audio: Web Audio at {} Hz, {} sounds from {}", rate, files.size(),
                     soundFolder.string());
  return true;
}

void WebAudio::AddDecoded(int index, std::vector<float> samples, int rate) {
  if (mixer_ && index >= 0 && index < static_cast<int>(names_.size()))
    mixer_->AddSound(names_[static_cast<size_t>(index)], std::move(samples), rate);
}

void WebAudio::Pump(float frameSeconds) {
  if (!mixer_) return;
  const double rate = mixer_->sampleRate();
  const double ahead = horde_audio_ahead();
  const double seconds = ahead < 0.0 ? frameSeconds : kLeadSeconds - ahead;
  // Never more than a quarter second at once: after a long stall the mix starts again afresh.
  const int count = static_cast<int>(std::min(seconds, 0.25) * rate);
  if (count <= 0) return;
  block_.resize(static_cast<size_t>(count));
  mixer_->Mix(block_.data(), count);
  if (ahead >= 0.0) horde_audio_push(block_.data(), count);
}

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
