// Opening the game's sound device, or playing silently.
#include "app/run/game_audio.h"

#include "engine/platform/asset_folder.h"
#include "engine/platform/audio.h"

#if HORDE_HAS_WINDOW
#include "backend/sdl/sdl_audio.h"
#endif

namespace app {

#if HORDE_HAS_WINDOW

// Opens the SDL sound device and hands its ownership to engine::Audio, keeping a plain pointer
// through which Advance and the destructor work. When opening fails that pointer stays null, and
// both do nothing.
GameAudio::GameAudio(bool followFrames) {
  auto audio = std::make_unique<backend::SdlAudio>();
  const auto clock = followFrames ? backend::AudioClock::kGameFrames : backend::AudioClock::kRealTime;
  const std::filesystem::path sounds = engine::AssetFolder(engine::AssetKind::Sounds);
  if (sounds.empty()) {
    problem_ = "no sound folder (" + engine::AssetFolderSearched(engine::AssetKind::Sounds) + ")";
    return;
  }
  if (!audio->Open(sounds, clock, &problem_)) return;
  // Taken before the move below empties the unique_ptr, and only after Open succeeded, so a
  // non-null audio_ means a device that plays.
  audio_ = audio.get();
  engine::Audio::SetCurrent(std::move(audio));
}

GameAudio::~GameAudio() {
  if (audio_) engine::Audio::SetCurrent(nullptr);
}

void GameAudio::Advance(float seconds) {
  if (audio_) audio_->Advance(seconds);
}

#else

GameAudio::GameAudio(bool) : problem_("this build has no sound backend") {}
GameAudio::~GameAudio() = default;
void GameAudio::Advance(float) {}

#endif

}  // namespace app
