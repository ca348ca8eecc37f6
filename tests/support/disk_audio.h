// SDL's disk audio driver as a microphone: the device writes what it plays to a file, which the
// test reads back as the mixer's mono float samples.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace test {

class DiskAudio {
 public:
  /// Points SDL's next audio start at the disk driver, writing to a file in `folder`. A short
  /// delay per block keeps the driver from writing silence of its own before the first block.
  explicit DiskAudio(const std::filesystem::path& folder) : file_(folder / "output.raw") {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
  }
  ~DiskAudio() {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
  }
  DiskAudio(const DiskAudio&) = delete;
  DiskAudio& operator=(const DiskAudio&) = delete;

  /// The samples written so far.
  std::vector<float> Samples() const {
    const std::string bytes = ReadBytes(file_);
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
  }

  /// The loudest sample between two times, in seconds at `rate`.
  static float Peak(const std::vector<float>& samples, int rate, double from, double to) {
    float peak = 0.0f;
    const auto first = static_cast<size_t>(std::max(0.0, from) * rate);
    const auto last = std::min(samples.size(), static_cast<size_t>(std::max(0.0, to) * rate));
    for (size_t i = first; i < last; ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
  }

 private:
  std::filesystem::path file_;
};

}  // namespace test
