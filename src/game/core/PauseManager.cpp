// The pause: asking, taking hold at the next frame, resuming, and the keys of every screen.
#include "game/core/PauseManager.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/core/GameManager.h"
#include "game/core/KeyBindings.h"
#include "game/ui/HomePanel.h"
#include "game/ui/SettingsPanel.h"
#include "game/vehicle/CarController.h"

namespace game {

bool PauseManager::CanPause() {
  return GameManager::IsPlaying() || GameManager::IsFinishing();
}

void PauseManager::Pause() {
  if (requested_ || !CanPause()) return;
  requested_ = true;
  engine().SetPaused(true);
}

void PauseManager::Resume() {
  if (GameManager::gameState != GameState::Pause) return;
  if (settings) settings->Close();
  if (pausePanel) pausePanel->SetActive(false);
  GameManager::Instance().EnterState(resumeState_);
  engine().SetPaused(false);
  // The car missed the release (it steers in fixed steps, and none ran): its drag is over, and
  // the next touch starts a new one rather than pulling the car towards where the old one was.
  if (releasedWhilePaused_) CarController::Instance().holding = false;
  releasedWhilePaused_ = false;
}

void PauseManager::Restart() {
  if (GameManager::gameState != GameState::Pause || restarting_) return;
  restarting_ = true;
  if (settings) settings->Close();
  if (pausePanel) pausePanel->SetActive(false);
  // Time runs again for the fade, but the state stays Pause: nothing of the run moves.
  engine().SetPaused(false);
  // Without the fader the level reloads at once, from the home screen.
  if (!home || !home->Restart()) GameManager::Instance().SetState(GameState::Replay, 0.0f);
}

void PauseManager::Quit() {
  engine().RequestQuit();
}

void PauseManager::StayInTheGame() {
  if (quitQuestion) quitQuestion->SetActive(false);
}

void PauseManager::OpenSettings() {
  if (settings) settings->Open();
}

void PauseManager::Start() {
  ApplyBindings(engine());
  if (settings && SettingsPanel::TakeReopenRequest()) settings->Open();
}

void PauseManager::Update() {
  if (requested_ && engine().paused()) {
    // The first paused frame: the run stands still from here.
    requested_ = false;
    if (CanPause()) {
      releasedWhilePaused_ = false;
      resumeState_ = GameManager::gameState;
      GameManager::Instance().EnterState(GameState::Pause);
      if (pausePanel) pausePanel->SetActive(true);
    } else {
      engine().SetPaused(false);  // the level ended in the frame of the request
    }
  }
  if (restarting_) return;  // the fade to the restart: no keys, no menus
  if (GameManager::gameState == GameState::Pause && !input().GetMouseButton()) releasedWhilePaused_ = true;
  HandleKeys();
  // The settings opened over the pause hide it; closing them shows it again.
  if (pausePanel && GameManager::gameState == GameState::Pause)
    pausePanel->SetActive(!(settings && settings->isOpen()));
}

void PauseManager::HandleKeys() {
  const engine::Input& in = input();
  // The Back action's key (Escape unless remapped); its pad button and the system's back button
  // go back too, but only the key quits from the question.
  const bool escape = in.GetKeyDown(BoundKey(engine().prefs(), Action::Back, false));
  const bool back = ActionDown(engine(), Action::Back);
  const bool pause = ActionDown(engine(), Action::Pause);
  if (settings && settings->isOpen()) {
    if (settings->listening()) return;  // the next key is the one being chosen
    if (back) settings->Back();
    return;
  }
  if (GameManager::gameState == GameState::Pause) {
    if (back || pause) Resume();
    return;
  }
  if (CanPause()) {
    if (back || pause || in.focusLost()) Pause();
    return;
  }
  if (quitQuestion && quitQuestion->activeSelf()) {
    if (escape)
      Quit();
    else if (back)
      StayInTheGame();
    return;
  }
  if (!escape || requested_) return;
  if (quitQuestion && GameManager::IsStart())
    quitQuestion->SetActive(true);
  else
    engine().RequestQuit();
}

void PauseManager::OnDestroy() {
  // The scene goes while paused (a reload): the next one starts running.
  if (requested_ || engine().paused()) engine().SetPaused(false);
}

}  // namespace game
