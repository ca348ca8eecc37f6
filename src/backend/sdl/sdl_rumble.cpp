// Game-controller rumble: the presets' patterns and the list of plugged-in controllers.
#include "backend/sdl/sdl_rumble.h"

#include <algorithm>

namespace backend {

namespace {

// Plays haptic presets as two-motor rumbles on the connected game controllers. Play and Supported
// both begin with Refresh, which brings their shared map of open controllers up to date, so
// neither needs to be told about plug events. Motor shares become SDL's 16-bit strengths after
// clamping: 0.35 gives 22937, and anything above 1 gives 65535.
Uint16 Strength(float share) {
  return static_cast<Uint16>(std::clamp(share, 0.0f, 1.0f) * 65535.0f);
}

}  // namespace

SdlRumbleHaptics::Rumble SdlRumbleHaptics::RumbleOf(engine::HapticPreset preset) {
  using engine::HapticPreset;
  switch (preset) {
    case HapticPreset::LightImpact:
      return {0.0f, 0.35f, 40};
    case HapticPreset::MediumImpact:
      return {0.35f, 0.6f, 60};
    case HapticPreset::HeavyImpact:
      return {0.9f, 0.8f, 90};
    case HapticPreset::Failure:
      return {1.0f, 0.2f, 350};
    case HapticPreset::Success:
      return {0.2f, 0.9f, 180};
  }
  // Reached only by a value outside the enumerators, which then rumbles like a light impact.
  return {0.0f, 0.35f, 40};
}

SdlRumbleHaptics::SdlRumbleHaptics() {
  initialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlRumbleHaptics::~SdlRumbleHaptics() {
  // Controllers are closed while the subsystem they belong to is still running.
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
  controllers_.clear();
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlRumbleHaptics::Refresh() const {
  if (!initialised_) return;
  SDL_GameControllerUpdate();
  for (auto it = controllers_.begin(); it != controllers_.end();) {
    if (SDL_GameControllerGetAttached(it->second)) {
      ++it;
      continue;
    }
    SDL_GameControllerClose(it->second);
    // erase returns the next entry, so the loop never steps from a removed one.
    it = controllers_.erase(it);
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    // The map is keyed by instance id because device indices shift as controllers come and go. A
    // controller that fails to open is not stored, so the next Refresh tries it again.
    if (!SDL_IsGameController(i) || controllers_.count(SDL_JoystickGetDeviceInstanceID(i))) continue;
    if (SDL_GameController* controller = SDL_GameControllerOpen(i))
      controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] = controller;
  }
}

bool SdlRumbleHaptics::Supported() const {
  Refresh();
  return std::any_of(controllers_.begin(), controllers_.end(),
                     [](const auto& entry) { return SDL_GameControllerHasRumble(entry.second) == SDL_TRUE; });
}

void SdlRumbleHaptics::Play(engine::HapticPreset preset) {
  Refresh();
  const Rumble rumble = RumbleOf(preset);
  for (auto& [id, controller] : controllers_)
    if (SDL_GameControllerHasRumble(controller))
      SDL_GameControllerRumble(controller, Strength(rumble.low), Strength(rumble.high), rumble.milliseconds);
}

}  // namespace backend
