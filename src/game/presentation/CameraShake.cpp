// Camera shake: random offsets inside a sphere while the time lasts, then back exactly.
#include "game/presentation/CameraShake.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/prefs/preferences.h"
#include "engine/time/time.h"
#include "game/core/Settings.h"
#include "game/core/StoredValues.h"

namespace game {

// Offsets the camera around originalPos until the time runs out, then restores it. ShakeCamera
// enables the component and sets the time; Update counts it down and disables the component again.
// Allowed is a separate question that ShakeCamera does not ask.
bool CameraShake::Allowed() {
  const engine::Preferences& prefs = engine::Engine::Current().prefs();
  return ReadStoredInt(prefs, kSettingKey) != 0 && !settings::ReducedMotion(prefs);
}

void CameraShake::ShakeCamera(float duration, float amount) {
  SetEnabled(true);
  shakeDuration = duration;
  shakeAmount = amount;
  shaketrue = true;
}

void CameraShake::OnEnable() {
  originalPos = transform().localPosition();
}

void CameraShake::Update() {
  if (!shaketrue) return;
  if (shakeDuration > 0.0f) {
    // Starts from originalPos each time, so the offsets do not add up.
    transform().SetLocalPosition(originalPos + engine::Random::InsideUnitSphere() * shakeAmount);
    // At 0.02 s a frame, a duration of 0.05 gives three shaken frames; the fourth restores the
    // position.
    shakeDuration -= time().deltaTime() * decreaseFactor;
    return;
  }
  transform().SetLocalPosition(originalPos);
  shaketrue = false;
  SetEnabled(false);
}

}  // namespace game
