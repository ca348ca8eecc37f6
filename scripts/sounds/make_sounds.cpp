// Synthesises the game's sound effects and music loops and writes them to assets/sounds/ as
// 16-bit mono WAV files. Build and run it with scripts/make-sounds.sh.
//
// Every one-shot sound starts and ends at silence through short ramps, so that a voice never
// clicks; every loop is rendered round a circle (a note that rings past the end goes on at the
// start), so that it repeats without a seam.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr float kPi = 3.14159265f;

using Samples = std::vector<float>;

int SamplesOf(float seconds) {
  return static_cast<int>(std::lround(seconds * kRate));
}

float Midi(int note) {
  return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

/// A small deterministic noise source, so that every run writes the same files.
class Noise {
 public:
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
  }

 private:
  uint32_t state_ = 12345u;
};

/// One-pole low-pass filter.
class LowPass {
 public:
  explicit LowPass(float cutoff) { SetCutoff(cutoff); }
  void SetCutoff(float cutoff) { a_ = 1.0f - std::exp(-2.0f * kPi * cutoff / kRate); }
  float operator()(float x) { return y_ += a_ * (x - y_); }

 private:
  float a_ = 0.0f;
  float y_ = 0.0f;
};

/// Attack, then an exponential decay with time constant `decay`, and a final release to 0 at
/// `length`: the envelope of struck and plucked sounds.
float Strike(float t, float attack, float decay, float length) {
  if (t < 0.0f || t >= length) return 0.0f;
  const float rise = t < attack ? t / attack : 1.0f;
  const float release = std::min(1.0f, (length - t) / 0.02f);
  return rise * std::exp(-(t - std::min(t, attack)) / decay) * release;
}

/// Attack, sustain, release: the envelope of held notes.
float Hold(float t, float attack, float length, float release) {
  if (t < 0.0f || t >= length) return 0.0f;
  return std::min({1.0f, t / attack, (length - t) / release});
}

/// A softened square: odd harmonics only, without the aliasing of a hard edge.
float SoftSquare(float phase) {
  return std::tanh(3.0f * std::sin(phase));
}

/// A band-limited sawtooth from its first harmonics.
float Saw(float phase, int harmonics) {
  float sum = 0.0f;
  for (int k = 1; k <= harmonics; ++k) sum += std::sin(phase * k) / static_cast<float>(k);
  return sum * 0.6f;
}

/// Scales the sound so that its loudest sample is `peak`.
void Normalise(Samples& s, float peak) {
  float max = 0.0f;
  for (float v : s) max = std::max(max, std::abs(v));
  if (max > 0.0f)
    for (float& v : s) v *= peak / max;
}

/// Short fades at both ends: the first and last samples are exactly 0.
void FadeEnds(Samples& s, float seconds = 0.004f) {
  const int n = std::min(SamplesOf(seconds), static_cast<int>(s.size()) / 2);
  for (int i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    s[static_cast<size_t>(i)] *= g;
    s[s.size() - 1 - static_cast<size_t>(i)] *= g;
  }
}

/// A one-shot of `length` seconds: `sample(t)` at each sample's time, faded in and out at its
/// ends and scaled to `peak`.
template <class Sample>
Samples OneShot(float length, float peak, Sample sample) {
  Samples s(static_cast<size_t>(SamplesOf(length)));
  for (size_t i = 0; i < s.size(); ++i) s[i] = sample(static_cast<float>(i) / kRate);
  FadeEnds(s);
  Normalise(s, peak);
  return s;
}

// ---- Effects ---------------------------------------------------------------------------------

/// The engine's hum, one second that loops: a low sawtooth firing at 4 pulses a turn over a
/// filtered rumble. Every partial fits a whole number of cycles into the second.
Samples Engine() {
  Samples s(kRate);
  Noise noise;
  LowPass rumble(180.0f);
  // Filtered noise that loops: the second's noise blends into the start over its last 0.2 s.
  Samples grit(static_cast<size_t>(kRate + SamplesOf(0.2f)));
  for (float& v : grit) v = rumble(noise.Next());
  for (int i = 0; i < kRate; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float base = 2.0f * kPi * 55.0f * t;
    const float firing = 0.75f + 0.25f * std::sin(2.0f * kPi * 27.0f * t);
    float g = grit[static_cast<size_t>(i)];
    if (i < SamplesOf(0.2f)) {
      const float w = static_cast<float>(i) / static_cast<float>(SamplesOf(0.2f));
      g = g * w + grit[static_cast<size_t>(kRate + i)] * (1.0f - w);
    }
    s[static_cast<size_t>(i)] = (Saw(base, 8) * 0.55f + std::sin(base) * 0.35f) * firing + g * 1.8f;
  }
  Normalise(s, 0.42f);
  return s;
}

/// Running a zombie down: a low thud that drops in pitch, with a wet burst of noise.
Samples ZombieHit() {
  const float length = 0.38f;
  Noise noise;
  LowPass wet(1400.0f);
  float phase = 0.0f;
  return OneShot(length, 0.8f, [&](float t) {
    phase += 2.0f * kPi * (120.0f * std::exp(-t * 9.0f) + 45.0f) / kRate;
    const float thud = std::sin(phase) * Strike(t, 0.004f, 0.09f, length);
    const float splat = wet(noise.Next()) * Strike(t, 0.003f, 0.05f, length);
    return thud + splat * 2.2f;
  });
}

/// Hitting an obstacle: a crash of noise and a few clanging, inharmonic partials.
Samples ObstacleHit() {
  const float length = 0.55f;
  Noise noise;
  LowPass crash(3200.0f);
  const float partials[] = {210.0f, 537.0f, 1130.0f, 1870.0f};
  return OneShot(length, 0.8f, [&](float t) {
    float clang = 0.0f;
    for (int k = 0; k < 4; ++k)
      clang += std::sin(2.0f * kPi * partials[k] * t) * Strike(t, 0.002f, 0.18f / (1.0f + k), length);
    const float burst = crash(noise.Next()) * Strike(t, 0.002f, 0.07f, length);
    const float body = std::sin(2.0f * kPi * 70.0f * t) * Strike(t, 0.003f, 0.08f, length);
    return clang * 0.35f + burst * 1.6f + body * 0.8f;
  });
}

/// A coin arriving at the counter: the two-note chime of arcade coins.
Samples CoinChime() {
  const float length = 0.26f;
  return OneShot(length, 0.55f, [&](float t) {
    const float first = SoftSquare(2.0f * kPi * Midi(83) * t) * Hold(t, 0.003f, 0.07f, 0.01f);
    const float t2 = t - 0.06f;
    const float second = SoftSquare(2.0f * kPi * Midi(88) * t2) * Strike(t2, 0.003f, 0.07f, length - 0.06f);
    return (first + second) * 0.5f;
  });
}

/// A gas can: a glug of rising bubbles, then a bright ding.
Samples GasCan() {
  const float length = 0.6f;
  float phase = 0.0f;
  return OneShot(length, 0.7f, [&](float t) {
    float glug = 0.0f;
    for (int b = 0; b < 3; ++b) {
      const float start = 0.07f * static_cast<float>(b);
      const float tb = t - start;
      if (tb < 0.0f || tb > 0.09f) continue;
      const float f = 300.0f + 260.0f * static_cast<float>(b) + tb * 4000.0f;
      glug += std::sin(2.0f * kPi * f * tb) * Strike(tb, 0.004f, 0.03f, 0.09f);
    }
    const float td = t - 0.22f;
    phase += 2.0f * kPi * Midi(84) / kRate;
    const float ding =
        (std::sin(phase) + 0.3f * std::sin(phase * 2.0f)) * Strike(td, 0.003f, 0.12f, length - 0.22f);
    return glug * 0.8f + ding * 0.6f;
  });
}

/// The finish gate's doors: two heavy metal thunks, the second a little lower.
Samples Doors() {
  const float length = 0.7f;
  Noise noise;
  LowPass dull(900.0f);
  return OneShot(length, 0.75f, [&](float t) {
    float v = 0.0f;
    const struct { float at, pitch; } thunks[] = {{0.0f, 1.0f}, {0.12f, 0.84f}};
    for (auto [at, pitch] : thunks) {
      const float tt = t - at;
      if (tt < 0.0f) continue;
      v += std::sin(2.0f * kPi * 95.0f * pitch * tt) * Strike(tt, 0.003f, 0.12f, length - at);
      v += std::sin(2.0f * kPi * 410.0f * pitch * tt) * Strike(tt, 0.002f, 0.05f, length - at) * 0.4f;
    }
    v += dull(noise.Next()) * Strike(t, 0.002f, 0.04f, length) * 1.5f;
    return v;
  });
}

/// Notes of a melody: start in beats, length in beats, MIDI note.
struct Note {
  float start, length;
  int note;
};

/// Renders plucked-saw notes at `bpm` into `s` (added), each with its own decay.
void Pluck(Samples& s, const std::vector<Note>& notes, float bpm, float gain, float decay, int harmonics) {
  const float beat = 60.0f / bpm;
  for (const Note& n : notes) {
    const int first = SamplesOf(n.start * beat);
    const float length = n.length * beat;
    const int count = SamplesOf(length);
    const float f = Midi(n.note);
    for (int i = 0; i < count && first + i < static_cast<int>(s.size()); ++i) {
      const float t = static_cast<float>(i) / kRate;
      s[static_cast<size_t>(first + i)] +=
          Saw(2.0f * kPi * f * t, harmonics) * Strike(t, 0.005f, decay, length) * gain;
    }
  }
}

/// The run is over: three falling notes and a low, fading chord.
Samples GameOver() {
  Samples s(static_cast<size_t>(SamplesOf(1.9f)));
  Pluck(s, {{0.0f, 0.9f, 67}, {0.5f, 0.9f, 64}, {1.0f, 0.9f, 60}, {1.5f, 2.2f, 55}, {1.5f, 2.2f, 48}}, 120.0f,
        0.5f, 0.35f, 6);
  FadeEnds(s);
  Normalise(s, 0.7f);
  return s;
}

/// Level complete: a rising arpeggio that lands on a bright major chord.
Samples LevelComplete() {
  Samples s(static_cast<size_t>(SamplesOf(1.6f)));
  Pluck(s,
        {{0.0f, 0.6f, 72},
         {0.25f, 0.6f, 76},
         {0.5f, 0.6f, 79},
         {0.75f, 2.4f, 84},
         {0.75f, 2.4f, 76},
         {0.75f, 2.4f, 79}},
        150.0f, 0.45f, 0.4f, 7);
  FadeEnds(s);
  Normalise(s, 0.7f);
  return s;
}

/// A button press: a short, soft pop.
Samples Button() {
  const float length = 0.09f;
  float phase = 0.0f;
  return OneShot(length, 0.5f, [&](float t) {
    phase += 2.0f * kPi * (900.0f * std::exp(-t * 40.0f) + 420.0f) / kRate;
    return std::sin(phase) * Strike(t, 0.002f, 0.025f, length);
  });
}

/// A chest opening: the creak of its lid, then a little sparkle.
Samples ChestOpen() {
  const float length = 0.8f;
  Noise noise;
  LowPass body(700.0f);
  float phase = 0.0f;
  return OneShot(length, 0.7f, [&](float t) {
    // The creak: a buzzing low tone whose pitch wavers upwards.
    phase += 2.0f * kPi * (140.0f + 60.0f * t + 15.0f * std::sin(2.0f * kPi * 7.0f * t)) / kRate;
    const float creak = Saw(phase, 10) * Hold(t, 0.03f, 0.42f, 0.08f);
    const float rustle = body(noise.Next()) * Hold(t, 0.02f, 0.42f, 0.1f);
    float sparkle = 0.0f;
    for (int k = 0; k < 4; ++k) {
      const float tk = t - 0.42f - 0.05f * static_cast<float>(k);
      sparkle += std::sin(2.0f * kPi * Midi(88 + 3 * k) * tk) * Strike(tk, 0.003f, 0.08f, 0.3f);
    }
    return creak * 0.4f + rustle * 0.8f + sparkle * 0.35f;
  });
}

/// A prize: a quick upward run of bell tones.
Samples Prize() {
  const float length = 1.0f;
  const int run[] = {79, 84, 88, 91, 96};
  return OneShot(length, 0.7f, [&](float t) {
    float v = 0.0f;
    for (int k = 0; k < 5; ++k) {
      const float tk = t - 0.07f * static_cast<float>(k);
      const float f = Midi(run[k]);
      v += (std::sin(2.0f * kPi * f * tk) + 0.4f * std::sin(2.0f * kPi * f * 2.76f * tk)) *
           Strike(tk, 0.002f, 0.22f, length - 0.07f * static_cast<float>(k));
    }
    return v;
  });
}

// ---- Music -----------------------------------------------------------------------------------

/// A loop of `bars` 4/4 bars: what each voice adds wraps round the end into the start.
class Loop {
 public:
  Loop(float bpm, int bars)
      : beat_(60.0f / bpm), s_(static_cast<size_t>(SamplesOf(bars * 4 * 60.0f / bpm))) {}

  /// Adds `voice(t)` for `seconds` from beat `at`, wrapping round the loop.
  template <class Voice>
  void Add(float at, float seconds, Voice voice) {
    const int first = SamplesOf(at * beat_);
    const int count = SamplesOf(seconds);
    for (int i = 0; i < count; ++i) {
      const size_t index = static_cast<size_t>((first + i) % static_cast<int>(s_.size()));
      s_[index] += voice(static_cast<float>(i) / kRate);
    }
  }
  float beat() const { return beat_; }
  Samples Take(float peak) {
    Normalise(s_, peak);
    return s_;
  }

 private:
  float beat_;
  Samples s_;
};

void Kick(Loop& loop, float at, float gain) {
  loop.Add(at, 0.3f, [gain](float t) {
    const float phase = 2.0f * kPi * (45.0f * t + 110.0f * (1.0f - std::exp(-t * 30.0f)) / 30.0f);
    return std::sin(phase) * Strike(t, 0.002f, 0.09f, 0.3f) * gain;
  });
}

void Snare(Loop& loop, float at, float gain, Noise& noise) {
  LowPass tone(5000.0f);
  loop.Add(at, 0.22f, [&, gain](float t) {
    return (tone(noise.Next()) * 0.9f + std::sin(2.0f * kPi * 190.0f * t) * 0.4f) *
           Strike(t, 0.002f, 0.06f, 0.22f) * gain;
  });
}

void Hat(Loop& loop, float at, float gain, Noise& noise) {
  LowPass low(3000.0f);
  loop.Add(at, 0.06f, [&, gain](float t) {
    const float n = noise.Next();
    return (n - low(n)) * Strike(t, 0.001f, 0.015f, 0.06f) * gain;
  });
}

void Tone(Loop& loop, float at, float beats, int note, float gain, float decay, int harmonics) {
  const float f = Midi(note);
  const float length = beats * loop.beat();
  loop.Add(at, length, [=](float t) {
    return Saw(2.0f * kPi * f * t, harmonics) * Strike(t, 0.006f, decay, length) * gain;
  });
}

void Pad(Loop& loop, float at, float beats, std::vector<int> chord, float gain) {
  const float length = beats * loop.beat();
  loop.Add(at, length, [=](float t) {
    float v = 0.0f;
    for (size_t k = 0; k < chord.size(); ++k) {
      const float f = Midi(chord[k]);
      v += std::sin(2.0f * kPi * f * t) +
           0.25f * std::sin(2.0f * kPi * f * 1.003f * t + static_cast<float>(k));
    }
    return v * Hold(t, 0.25f, length, 0.3f) * gain / static_cast<float>(chord.size());
  });
}

/// The home screen: a relaxed groove over four chords.
Samples MusicHome() {
  Loop loop(100.0f, 4);
  Noise noise;
  const std::vector<std::vector<int>> chords = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
  const int roots[] = {45, 41, 36, 43};
  for (int bar = 0; bar < 4; ++bar) {
    const float b = static_cast<float>(bar * 4);
    Pad(loop, b, 4.0f, chords[static_cast<size_t>(bar)], 0.35f);
    for (float step : {0.0f, 1.5f, 2.0f, 3.5f}) Tone(loop, b + step, 0.9f, roots[bar], 0.4f, 0.25f, 5);
    Kick(loop, b, 0.7f);
    Kick(loop, b + 2.5f, 0.5f);
    Snare(loop, b + 1.0f, 0.35f, noise);
    Snare(loop, b + 3.0f, 0.35f, noise);
    for (int h = 0; h < 8; ++h) Hat(loop, b + 0.5f * static_cast<float>(h), h % 2 ? 0.25f : 0.15f, noise);
  }
  const int melody[] = {76, 74, 72, 74, 72, 69, 67, 69};
  for (int k = 0; k < 8; ++k)
    Tone(loop, 2.0f * static_cast<float>(k) + 0.5f, 1.2f, melody[k], 0.16f, 0.3f, 3);
  return loop.Take(0.5f);
}

/// Driving: a fast, pushing loop with a pumping bass and a riff on top.
Samples MusicDrive() {
  Loop loop(140.0f, 4);
  Noise noise;
  const int roots[] = {40, 40, 43, 38};
  for (int bar = 0; bar < 4; ++bar) {
    const float b = static_cast<float>(bar * 4);
    for (int e = 0; e < 8; ++e)
      Tone(loop, b + 0.5f * static_cast<float>(e), 0.45f, roots[bar] + (e % 4 == 3 ? 12 : 0), 0.45f, 0.12f,
           7);
    for (int q = 0; q < 4; ++q) Kick(loop, b + static_cast<float>(q), 0.8f);
    Snare(loop, b + 1.0f, 0.5f, noise);
    Snare(loop, b + 3.0f, 0.5f, noise);
    for (int h = 0; h < 8; ++h) Hat(loop, b + 0.5f * static_cast<float>(h) + 0.25f, 0.3f, noise);
  }
  const struct {
    float at;
    int note;
  } riff[] = {{0.0f, 64},  {0.75f, 67},  {1.5f, 69},  {2.5f, 67},  {4.0f, 64}, {4.75f, 67},
              {5.5f, 71},  {6.5f, 69},   {8.0f, 67},  {8.75f, 71}, {9.5f, 74}, {10.5f, 71},
              {12.0f, 62}, {12.75f, 66}, {13.5f, 69}, {14.5f, 66}};
  for (auto [at, note] : riff) Tone(loop, at, 0.7f, note, 0.2f, 0.2f, 4);
  return loop.Take(0.5f);
}

// ---- Files -----------------------------------------------------------------------------------

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xff));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

bool WriteWav(const std::string& path, const Samples& samples) {
  std::vector<uint8_t> out;
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  for (char c : std::string("RIFF")) out.push_back(static_cast<uint8_t>(c));
  Put32(out, 36 + bytes);
  for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<uint8_t>(c));
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kRate);
  Put32(out, kRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  for (char c : std::string("data")) out.push_back(static_cast<uint8_t>(c));
  Put32(out, bytes);
  for (float v : samples) {
    const auto q = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    Put16(out, static_cast<uint16_t>(q));
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : "assets/sounds";
  const struct {
    const char* name;
    Samples (*make)();
  } sounds[] = {
      {"engine", Engine},
      {"zombie_hit", ZombieHit},
      {"obstacle_hit", ObstacleHit},
      {"coin", CoinChime},
      {"gas_can", GasCan},
      {"doors", Doors},
      {"game_over", GameOver},
      {"level_complete", LevelComplete},
      {"button", Button},
      {"chest_open", ChestOpen},
      {"prize", Prize},
      {"music_home", MusicHome},
      {"music_drive", MusicDrive},
  };
  int failed = 0;
  for (const auto& sound : sounds) {
    const Samples samples = sound.make();
    const std::string path = dir + "/" + sound.name + ".wav";
    if (WriteWav(path, samples)) {
      std::printf("%s %.2f s\n", path.c_str(), static_cast<double>(samples.size()) / kRate);
    } else {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      ++failed;
    }
  }
  return failed == 0 ? 0 : 1;
}
