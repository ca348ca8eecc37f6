// SDL audio: the device and its callback, the two clocks, and WAV loading.
#include "backend/sdl/sdl_audio.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "backend/sdl/alsa_quiet.h"
#include "engine/log/log.h"

namespace backend {

namespace {

// Feeds one mixer to SDL's output device under either of two clocks. In real time the device's
// thread mixes straight into its buffer; with the game's frames as the clock, Advance mixes into a
// queue and the device's thread only takes from it, each side waiting for the other through one
// condition variable. The mutex guards the mixer, the queue and the drain state, because the game
// and the device's thread both reach them. Open loads the sounds before the device exists, and
// Close drains the queue before stopping it.
constexpr int kDeviceSamples = 512;
// With the game's frames as the clock, mixing may run this far ahead of the device.
constexpr double kMaxAheadSeconds = 0.5;
// Closing waits at most this long for the device to play what is left.
constexpr auto kDrainLimit = std::chrono::seconds(2);

}  // namespace

// Once the file has loaded, each path below runs to the end so that the stream and SDL's buffer
// are both freed. After a failed conversion `out` may already have been changed.
bool LoadWav(const std::filesystem::path& path, WavSound& out, std::string* error) {
  SDL_AudioSpec format{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.string().c_str(), &format, &data, &bytes)) {
    if (error) *error = path.string() + ": " + SDL_GetError();
    return false;
  }
  // Any sample format and channel count to mono floats, at the file's own rate.
  SDL_AudioStream* stream =
      SDL_NewAudioStream(format.format, format.channels, format.freq, AUDIO_F32SYS, 1, format.freq);
  bool ok = stream && SDL_AudioStreamPut(stream, data, static_cast<int>(bytes)) == 0 &&
            SDL_AudioStreamFlush(stream) == 0;
  if (ok) {
    // Available and Get count bytes: 8000 bytes make 2000 floats. The second resize trims to what
    // really arrived, and a result of -1 leaves no samples.
    out.samples.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
    const int got =
        SDL_AudioStreamGet(stream, out.samples.data(), static_cast<int>(out.samples.size() * sizeof(float)));
    ok = got >= 0;
    out.samples.resize(static_cast<size_t>(std::max(got, 0)) / sizeof(float));
    out.rate = format.freq;
  }
  if (!ok && error) *error = path.string() + ": cannot convert the samples: " + SDL_GetError();
  if (stream) SDL_FreeAudioStream(stream);
  SDL_FreeWAV(data);
  return ok;
}

SdlAudio::~SdlAudio() {
  Close();
}

bool SdlAudio::Open(const std::filesystem::path& soundFolder, AudioClock clock, std::string* error) {
  // Reopening stops the old device first. Until a new one is opened no callback runs, which is why
  // the clock and the mixer can be set up here without the lock.
  Close();
  clock_ = clock;
  // The sounds first: the device's thread may start at once.
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With the error code, a missing folder ends the loop instead of throwing; it is then reported
  // as having no sounds.
  for (std::filesystem::directory_iterator it(soundFolder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".wav") files.push_back(it->path());
  // Directory order is unspecified; sorting adds the sounds in the same order on every run.
  std::sort(files.begin(), files.end());
  // Must come before the audio subsystem starts, since that is when SDL may probe ALSA.
  QuietAlsaMessages();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("no audio: ") + SDL_GetError();
    return false;
  }
  initialised_ = true;
  int loaded = 0;
  for (const auto& file : files) {
    WavSound sound;
    std::string problem;
    if (!LoadWav(file, sound, &problem)) {
      engine::Log().warn("sound {}", problem);
      continue;
    }
    // Sounds are played by file name without extension: "jump.wav" becomes "jump".
    mixer_.AddSound(file.stem().string(), std::move(sound.samples), sound.rate);
    ++loaded;
  }
  if (loaded == 0) {
    if (error) *error = "no sounds in " + soundFolder.string();
    Close();
    return false;
  }

  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kDeviceSamples;
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Allowing no changes makes SDL convert to the requested format itself, so `have` needs no check
  // and the mixer can rely on mono floats at kSampleRate. The device starts paused.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    if (error) *error = std::string("no audio device: ") + SDL_GetError();
    Close();
    return false;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  driver_ = driver ? driver : "?";
  // Held while unpausing, so that the device's thread writes no silence of its own first.
  SDL_LockAudioDevice(device_);
  SDL_PauseAudioDevice(device_, 0);
  SDL_UnlockAudioDevice(device_);
  engine::Log().info("audio: {} at {} Hz, {} sounds from {}", driver_, kSampleRate, loaded,
                     soundFolder.string());
  return true;
}

// Can be called repeatedly or after a partly failed Open, as each step checks what was really set
// up.
void SdlAudio::Close() {
  if (device_ != 0) {
    if (clock_ == AudioClock::kGameFrames) {
      std::unique_lock lock(mutex_);
      // Lets Fill take less than a full block; otherwise a remainder of 300 samples would wait
      // forever for a block of 512. Both waits below share one deadline, so together they last at
      // most kDrainLimit.
      draining_ = true;
      changed_.notify_all();
      const auto limit = std::chrono::steady_clock::now() + kDrainLimit;
      changed_.wait_until(lock, limit, [this] { return queue_.empty(); });
      // One more call of the callback: the block taken last has been written by then.
      const uint64_t seen = callbacks_;
      changed_.wait_until(lock, limit, [this, seen] { return callbacks_ > seen; });
    }
    // The lock has been released by now: closing waits for the device's thread, which may need the
    // mutex to finish its callback.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  initialised_ = false;
  std::lock_guard lock(mutex_);
  queue_.clear();
  owed_ = 0.0;
  draining_ = false;
}

void SdlAudio::Callback(void* self, Uint8* stream, int bytes) {
  static_cast<SdlAudio*>(self)->Fill(reinterpret_cast<float*>(stream),
                                     bytes / static_cast<int>(sizeof(float)));
}

void SdlAudio::Fill(float* out, int count) {
  std::unique_lock lock(mutex_);
  if (clock_ == AudioClock::kRealTime) {
    mixer_.Mix(out, count);
    return;
  }
  const size_t wanted = static_cast<size_t>(count);
  // Blocks the device's thread until the game has mixed a full block, so a slow frame delays the
  // output instead of putting silence into it.
  changed_.wait(lock, [&] { return queue_.size() >= wanted || draining_; });
  const size_t take = std::min(wanted, queue_.size());
  std::copy_n(queue_.begin(), take, out);
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(take));
  // Pads only while draining: with 300 samples left of 512 wanted, the last 212 are silence.
  std::fill(out + take, out + count, 0.0f);
  ++callbacks_;
  changed_.notify_all();
}

void SdlAudio::Advance(float seconds) {
  if (clock_ != AudioClock::kGameFrames || device_ == 0) return;
  std::unique_lock lock(mutex_);
  // Carries the fraction between frames so that none is lost: at 144 frames a second each is owed
  // 306.25 samples, so three frames mix 306 and the fourth 307.
  owed_ += static_cast<double>(std::max(seconds, 0.0f)) * kSampleRate;
  const auto count = static_cast<size_t>(owed_);
  owed_ -= static_cast<double>(count);
  std::vector<float> block(count);
  mixer_.Mix(block.data(), static_cast<int>(count));
  // Far ahead of the device: wait for it, so that the queue stays small.
  const auto ahead = static_cast<size_t>(kMaxAheadSeconds * kSampleRate);
  // Waiting releases the mutex, so Fill can shorten the queue to 22050 samples. After kDrainLimit
  // the block is added anyway, so a stalled device cannot hang the game.
  changed_.wait_for(lock, kDrainLimit, [&] { return queue_.size() <= ahead; });
  queue_.insert(queue_.end(), block.begin(), block.end());
  changed_.notify_all();
}

// The lock keeps the device's thread from mixing meanwhile. With the game's frames as the clock,
// this and the calls below affect only later Advance calls; queued samples are already mixed.
engine::VoiceId SdlAudio::Play(std::string_view sound, const engine::SoundParams& params) {
  std::lock_guard lock(mutex_);
  return mixer_.Play(sound, params);
}

void SdlAudio::SetVoice(engine::VoiceId voice, float gain, float pitch) {
  std::lock_guard lock(mutex_);
  mixer_.SetVoice(voice, gain, pitch);
}

void SdlAudio::Stop(engine::VoiceId voice) {
  std::lock_guard lock(mutex_);
  mixer_.Stop(voice);
}

void SdlAudio::SetBusVolume(engine::AudioBus bus, float volume) {
  std::lock_guard lock(mutex_);
  mixer_.SetBusVolume(bus, volume);
}

}  // namespace backend
