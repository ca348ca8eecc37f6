// Shakes its object (a camera) about its local position for a while, then puts it back and
// disables itself.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "game/core/Settings.h"

namespace game {

class CameraShake : public engine::Component {
 public:
  /// The stored setting that allows shakes: 1 (the default) shakes, 0 keeps the camera still.
  static constexpr const char* kSettingKey = settings::kShake;
  /// True unless the player turned shakes off.
  static bool Allowed();

  /// A shake is running.
  bool shaketrue = false;

  /// Enables the component and shakes for `duration` seconds within `amount` units.
  void ShakeCamera(float duration, float amount);

  void OnEnable() override;
  void Update() override;

 private:
  float shakeDuration = 0.0f;
  float shakeAmount = 0.0f;
  /// Seconds of shake used up per second: 1 runs a shake for exactly its duration.
  float decreaseFactor = 1.0f;
  glm::vec3 originalPos{0.0f};
};

}  // namespace game
