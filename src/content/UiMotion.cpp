// The UI movements, each read from its animator once per frame after the animators advanced.
#include "content/UiMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"

namespace content {

namespace {
// Each look polls its animator in LateUpdate and writes a scale or rotation straight onto a
// transform; none of them drives the animator back. ChestLook and KeyLook follow the integer
// "state", PulseLook follows a named state that AddPulse sets up, and Breathe runs on the clock
// alone. Transforms are overwritten here every active frame, so a scale set elsewhere on them does
// not last.
constexpr float kPi = 3.14159265f;
constexpr const char* kState = "state";
}  // namespace

void ChestLook::LateUpdate() {
  if (!animator || !picture) return;
  const int state = animator->GetInteger(kState);
  if (state != shownState_) {
    shownState_ = state;
    // The clock restarts on entry, so the wiggle and the pop are timed from the change of state.
    inState_ = 0.0f;
    if (state == 2) picture->SetSprite(openSprite);
  }
  inState_ += time().deltaTime();
  engine::Transform& t = picture->transform();
  float angle = 0.0f;
  float scale = 1.0f;
  if (state == 1) {
    // Three swings that die away over the wiggle's second.
    const float fade = std::max(0.0f, 1.0f - inState_);
    angle = kWiggleDegrees * fade * std::sin(inState_ * 2.0f * kPi * 3.0f);
  } else if (state == 2 && inState_ < kPopSeconds) {
    // Half a sine wave: 1 at the start, 1.25 at 0.175 s and 1 again at 0.35 s, so the pop ends
    // without a jump.
    scale = 1.0f + 0.25f * std::sin(inState_ / kPopSeconds * kPi);
  }
  t.SetLocalEulerAngles({0.0f, 0.0f, angle});
  t.SetLocalScale(glm::vec3(scale));
}

void KeyLook::LateUpdate() {
  if (!animator || animator->GetInteger(kState) != 1 || transform().childCount() == 0) return;
  engine::Transform& picture = transform().GetChild(0);
  // Linear from the current scale: 1 reaches 0 in 0.3 s, and the clamp keeps it from going
  // negative, which would mirror the picture.
  const float size = std::max(0.0f, picture.localScale().x - time().deltaTime() / kShrinkSeconds);
  picture.SetLocalScale(glm::vec3(size));
}

void PulseLook::Start() {
  rest_ = transform().localScale();
}

void PulseLook::LateUpdate() {
  if (!animator) return;
  float swell = 1.0f;
  if (animator->IsInState("CollectableScale"))
    swell += kSwell * std::sin(std::clamp(animator->normalizedTime(), 0.0f, 1.0f) * kPi);
  // Scaling the saved rest value, not the current one, keeps the swell from compounding.
  transform().SetLocalScale(rest_ * swell);
}

void Breathe::LateUpdate() {
  const float wave = std::sin(static_cast<float>(time().time()) * 2.0f * kPi / period);
  transform().SetLocalScale(glm::vec3(1.0f + amount * wave));
}

engine::Animator& AddPulse(engine::GameObject& icon) {
  auto& animator = icon.AddComponent<engine::Animator>();
  animator.AddState("Idle");
  animator.AddState("CollectableScale", PulseLook::kPulseSeconds);
  animator.AddTransition("CollectableScale", "Idle").exitTime = 1.0f;
  icon.AddComponent<PulseLook>().animator = &animator;
  return animator;
}

}  // namespace content
