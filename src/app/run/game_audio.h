// The sound device of a run: opened for the game and made the engine's audio, closed again when
// the run ends. Without a sound device (or a build without the window backend) the game plays
// silently.
#pragma once

#include <memory>
#include <string>

namespace backend {
class SdlAudio;
}

namespace app {

class GameAudio {
 public:
  /// `followFrames`: the game's frames drive the output (headless runs, checks through SDL's
  /// disk driver); otherwise the device plays in real time (the window).
  explicit GameAudio(bool followFrames);
  ~GameAudio();
  GameAudio(const GameAudio&) = delete;
  GameAudio& operator=(const GameAudio&) = delete;

  bool open() const { return audio_ != nullptr; }
  /// Why there is no sound; empty when it plays.
  const std::string& problem() const { return problem_; }
  /// After each frame of a run that follows the frames: that frame's sound.
  void Advance(float seconds);

 private:
  backend::SdlAudio* audio_ = nullptr;  // owned by engine::Audio while open
  std::string problem_;
};

}  // namespace app
