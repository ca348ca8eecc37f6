// The pause, and what Escape and Back do on every screen of the game scene.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/GameState.h"

namespace engine {
class GameObject;
}

namespace game {

class HomePanel;
class SettingsPanel;

/// On the game manager's object; it runs while the game is paused.
///
/// A level in play (Play or Finishing) pauses when Escape, Back, P or a controller's Start is
/// pressed, when the window loses the focus and when the app goes to the background, and from the
/// HUD's pause control. The pause takes hold at the next frame: the engine stops time (no fuel drains,
/// nothing moves, no timed sequence goes on), the state becomes Pause and the pause panel shows.
/// Resuming gives the state back and the run goes on from exactly where it stood.
///
/// Escape and Back close the settings when they are open and resume from the pause. On the home
/// screen Escape asks whether to quit (Escape again, or YES, quits; Back or NO stays); elsewhere
/// outside a level (the loading screen too) Escape quits the game. Back never quits.
class PauseManager : public engine::Component {
 public:
  engine::Handle<engine::GameObject> pausePanel;
  engine::Handle<SettingsPanel> settings;
  /// "Quit the game?", hidden until Escape on the home screen.
  engine::Handle<engine::GameObject> quitQuestion;
  /// The home screen's fader, which RESTART fades with.
  engine::Handle<HomePanel> home;

  PauseManager() { SetRunsWhilePaused(true); }

  /// True in the states that can pause: Play and Finishing.
  static bool CanPause();
  /// Asks for the pause; ignored outside a level in play.
  void Pause();
  /// Hides the pause panel (and the settings), gives the state back and lets time run again.
  void Resume();
  /// Leaves the pause for a fresh start of the level: the screen fades as for PLAY, the game
  /// scene reloads and the level is driven again from the road. The run stands still meanwhile.
  void Restart();
  /// The quit question's buttons.
  void Quit();
  void StayInTheGame();
  /// Opens the settings over the pause panel or the home screen.
  void OpenSettings();

  /// Gives the input and the event system the stored keys; opens the settings again after the
  /// screens were rebuilt for a new language or text size.
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void HandleKeys();

  bool requested_ = false;
  bool restarting_ = false;
  bool releasedWhilePaused_ = false;
  GameState resumeState_ = GameState::Play;
};

}  // namespace game
