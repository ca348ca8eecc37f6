// Home screen: the reveal and the fade that hands over to the HUD.
#include "game/ui/HomePanel.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "game/core/GameManager.h"
#include "game/core/PanelManager.h"
#include "game/ui/WaitAndEnable.h"
#include "game/vehicle/CameraManager.h"
#include "game/vehicle/CarController.h"

namespace game {

// Reveals the title and button when enabled; a press then covers the screen, swaps the home screen
// for the running level and uncovers it. Play starts the Fade sequence, which holds fading_ from
// its first step to its last. Fade varies the image's alpha alone and puts the saved colour back
// at the end.
void HomePanel::Start() {
  image = GetComponent<engine::Image>();
}

void HomePanel::OnEnable() {
  StartSequence(WaitAndEnable(kTitleDelay, title));
  StartSequence(WaitAndEnable(kButtonDelay, button));
}

void HomePanel::Play() {
  // A second press would capture a half-faded colour and leave the screen dimmed.
  if (fading_) return;
  if (!image) image = GetComponent<engine::Image>();
  StartSequence(Fade());
}

engine::Sequence HomePanel::Fade() {
  fading_ = true;
  const glm::vec4 s = image ? image->color() : glm::vec4(0.0f);
  auto show = [this, s](float alpha) {
    if (image) image->SetColor({s.x, s.y, s.z, alpha});
  };
  float t = 0.0f;
  while (t < kFadeInSeconds) {
    show(std::clamp(t / kFadeInSeconds, 0.0f, 1.0f));
    t += time().deltaTime();
    co_await engine::NextFrame{};
  }

  // No wait stands between the two loops, so the swap happens in the same frame in which the cover
  // is set to alpha 1, and the fade-out starts from there.
  CarController::Instance().StartPos();
  CameraManager::Instance().Init();
  GameManager& manager = GameManager::Instance();
  manager.panelManager->ChangeState(Panels::HomePanel, false, 0.0f);
  manager.SetState(GameState::Play, 0.0f);
  manager.panelManager->ChangeState(Panels::HUDPanel, true, 0.0f);
  if (manager.garage) manager.garage->SetActive(false);

  t = 0.0f;
  while (t < kFadeOutSeconds) {
    show(1.0f - std::clamp(t / kFadeOutSeconds, 0.0f, 1.0f));
    t += time().deltaTime();
    co_await engine::NextFrame{};
  }
  // Restores the original alpha too, which the next Play will capture.
  if (image) image->SetColor(s);
  fading_ = false;
}

}  // namespace game
