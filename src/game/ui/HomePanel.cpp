// Home screen: the reveal and the fade that hands over to the HUD.
#include "game/ui/HomePanel.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "game/core/GameManager.h"
#include "game/core/PanelManager.h"
#include "game/core/Settings.h"
#include "game/ui/WaitAndEnable.h"
#include "game/vehicle/CameraManager.h"
#include "game/vehicle/CarController.h"

namespace game {

void HomePanel::Start() {
  image = GetComponent<engine::Image>();
  if (!GameManager::playOnLoad) return;
  GameManager::playOnLoad = false;
  fading_ = true;
  fade_ = StartSequence(PlayFromLoad());
}

void HomePanel::OnEnable() {
  if (GameManager::playOnLoad) {
    // A restart: the screen stays as opaque as the old scene left it.
    if (auto* fader = GetComponent<engine::Image>()) {
      rest_ = fader->color();
      fader->SetColor({rest_.x, rest_.y, rest_.z, 1.0f});
    }
    return;
  }
  StartSequence(WaitAndEnable(kTitleDelay, title));
  StartSequence(WaitAndEnable(kButtonDelay, button));
}

void HomePanel::Play() {
  // A second press would capture a half-faded colour and leave the screen dimmed.
  if (fading_) return;
  if (!image) image = GetComponent<engine::Image>();
  fade_ = StartSequence(Fade());
}

bool HomePanel::Restart() {
  if (!image) image = GetComponent<engine::Image>();
  float alpha = 0.0f;
  if (fading_) {
    // The state is Play from the first frame of the fade back, so a pause can stop it halfway.
    StopSequence(fade_);
    fading_ = false;
    if (image) alpha = image->color().w;
  }
  fade_ = StartSequence(RestartFade(alpha));
  return fade_ != 0;
}

float HomePanel::FadeSeconds(float seconds) {
  return settings::ReducedMotion(engine().prefs()) ? kCalmFadeSeconds : seconds;
}

// The fades step once per frame: each shows t, then counts the frame's time; the first shows 0.
engine::Sequence HomePanel::Fade() {
  fading_ = true;
  const glm::vec4 s = image ? image->color() : glm::vec4(0.0f);
  const float in = FadeSeconds(kFadeInSeconds);
  for (float t = 0.0f; t < in;) {
    Show(s, std::clamp(t / in, 0.0f, 1.0f));
    t += time().deltaTime();
    co_await engine::NextFrame{};
  }
  SwitchToPlay();
  const float out = FadeSeconds(kFadeOutSeconds);
  for (float t = 0.0f; t < out;) {
    Show(s, 1.0f - std::clamp(t / out, 0.0f, 1.0f));
    t += time().deltaTime();
    co_await engine::NextFrame{};
  }
  if (image) image->SetColor(s);
  fading_ = false;
}

engine::Sequence HomePanel::RestartFade(float alpha) {
  fading_ = true;
  const glm::vec4 s = image ? image->color() : glm::vec4(0.0f);
  const float in = FadeSeconds(kFadeInSeconds);
  for (float t = std::clamp(alpha, 0.0f, 1.0f) * in; t < in;) {
    Show(s, std::clamp(t / in, 0.0f, 1.0f));
    t += time().deltaTime();
    co_await engine::NextFrame{};
  }
  Show(s, 1.0f);
  GameManager::playOnLoad = true;
  GameManager::Instance().SetState(GameState::Replay, 0.0f);
}

engine::Sequence HomePanel::PlayFromLoad() {
  // The level is placed and the state is Start from the scene's first frame on.
  while (!GameManager::IsStart()) co_await engine::NextFrame{};
  SwitchToPlay();
  const float out = FadeSeconds(kFadeOutSeconds);
  for (float t = 0.0f; t < out;) {
    Show(rest_, 1.0f - std::clamp(t / out, 0.0f, 1.0f));
    t += time().deltaTime();
    co_await engine::NextFrame{};
  }
  if (image) image->SetColor(rest_);
  fading_ = false;
}

void HomePanel::Show(glm::vec4 s, float alpha) {
  if (image) image->SetColor({s.x, s.y, s.z, alpha});
}

void HomePanel::SwitchToPlay() {
  CarController::Instance().StartPos();
  CarController::Instance().Launch();
  CameraManager::Instance().Init();
  GameManager& manager = GameManager::Instance();
  manager.panelManager->ChangeState(Panels::HomePanel, false, 0.0f);
  manager.SetState(GameState::Play, 0.0f);
  manager.panelManager->ChangeState(Panels::HUDPanel, true, 0.0f);
  if (manager.garage) manager.garage->SetActive(false);
}

}  // namespace game
