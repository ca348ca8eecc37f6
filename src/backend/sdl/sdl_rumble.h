// Haptics on a game controller: each preset is one rumble of the controller's two motors.
// Supported while a controller that can rumble is plugged in.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>

#include "engine/platform/haptics.h"

namespace backend {

class SdlRumbleHaptics : public engine::Haptics {
 public:
  /// The rumble of one preset: the low- and high-frequency motors (0..1) and how long it lasts.
  struct Rumble {
    float low;
    float high;
    uint32_t milliseconds;
  };
  static Rumble RumbleOf(engine::HapticPreset preset);

  /// Starts SDL's game-controller subsystem; without it nothing is ever supported.
  SdlRumbleHaptics();
  ~SdlRumbleHaptics() override;
  SdlRumbleHaptics(const SdlRumbleHaptics&) = delete;
  SdlRumbleHaptics& operator=(const SdlRumbleHaptics&) = delete;

  bool Supported() const override;
  /// Rumbles every plugged-in controller that can.
  void Play(engine::HapticPreset preset) override;

 private:
  /// Opens controllers plugged in since the last look and closes those that went.
  void Refresh() const;

  bool initialised_ = false;
  mutable std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

}  // namespace backend
