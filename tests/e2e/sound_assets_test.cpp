// The game's shipped sounds, as the window's loader reads them: every one is there, starts and
// ends at silence (or loops without a seam) and leaves headroom.
#include <gtest/gtest.h>

#if HORDE_HAS_WINDOW

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "backend/sdl/sdl_audio.h"
#include "engine/platform/asset_folder.h"
#include "game/presentation/GameSounds.h"

namespace {

// Loads each sound in the game's table by name and measures its samples: peak, mean loudness,
// length and the steps between neighbouring samples. One pass gathers the figures, then the step
// sizes are sorted to judge a loop's seam, while sounds that do not loop are held to near-zero
// ends.
std::filesystem::path SoundFolder() {
  return engine::AssetFolder(engine::AssetKind::Sounds);
}

TEST(SoundAssetsTest, EverySoundOfTheGameIsThereWithCleanEdgesAndSensibleLevels) {
  for (const game::SoundInfo& info : game::AllSounds()) {
    backend::WavSound sound;
    std::string error;
    ASSERT_TRUE(backend::LoadWav(SoundFolder() / (std::string(info.name) + ".wav"), sound, &error)) << error;
    const std::vector<float>& s = sound.samples;
    // The code below needs samples: it divides by their count, reads the first and last, and
    // indexes the list of steps.
    ASSERT_GT(s.size(), 100u) << info.name;
    float peak = 0.0f;
    double energy = 0.0;
    std::vector<float> steps;
    for (size_t i = 0; i < s.size(); ++i) {
      peak = std::max(peak, std::abs(s[i]));
      energy += static_cast<double>(s[i]) * s[i];
      if (i > 0) steps.push_back(std::abs(s[i] - s[i - 1]));
    }
    // Ten times the logarithm of the mean square equals twenty times that of the RMS: a steady 0.1
    // has a mean square of 0.01 and gives -20 dB, inside the allowed range.
    const double rmsDb = 10.0 * std::log10(energy / static_cast<double>(s.size()));
    EXPECT_GE(peak, 0.3f) << info.name;
    EXPECT_LE(peak, 0.9f) << info.name << ": headroom for several sounds at once";
    EXPECT_GT(rmsDb, -28.0) << info.name;
    EXPECT_LT(rmsDb, -10.0) << info.name;
    EXPECT_LE(static_cast<double>(s.size()) / sound.rate, 10.0) << info.name;
    std::sort(steps.begin(), steps.end());
    // The 99th percentile ignores the few sharpest jumps: of 1000 sorted steps it takes the one at
    // index 990.
    const float typical = steps[steps.size() * 99 / 100];
    if (info.loops) {
      EXPECT_LE(std::abs(s.front() - s.back()), typical)
          << info.name << ": the loop's seam is a step like any other";
    } else {
      EXPECT_LE(std::abs(s.front()), 1e-3f) << info.name << " starts at silence";
      EXPECT_LE(std::abs(s.back()), 1e-3f) << info.name << " ends at silence";
    }
  }
}

}  // namespace

#endif
