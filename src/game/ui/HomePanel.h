// The home screen: title and play control one after the other, and the fade into play.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

/// Sits on the full-screen fade image. The scene keeps that object shown after the home panel
/// is hidden, so that the fade back into play runs to its end.
class HomePanel : public engine::Component {
 public:
  static constexpr float kTitleDelay = 0.4f;
  static constexpr float kButtonDelay = 0.8f;
  static constexpr float kFadeInSeconds = 1.0f;
  static constexpr float kFadeOutSeconds = 1.0f;
  /// Both fades with reduced motion.
  static constexpr float kCalmFadeSeconds = 0.25f;

  engine::Handle<engine::GameObject> title;
  engine::Handle<engine::GameObject> button;

  /// Bound to the play control: fades to opaque, starts the level, fades back.
  /// A press while a fade runs is ignored.
  void Play();
  /// RESTART: fades to opaque as Play does and reloads the game scene, whose home screen goes on
  /// from the opaque screen straight into play (GameManager::playOnLoad). A fade back into play
  /// that still runs (a pause can come during it) is stopped, and the screen fades on from where
  /// it stands. False when the fade could not start (the fader's object is not active).
  bool Restart();
  bool fading() const { return fading_; }

  void Start() override;
  void OnEnable() override;

 private:
  /// A fade's length: `seconds`, or kCalmFadeSeconds when motion is reduced.
  float FadeSeconds(float seconds);
  engine::Sequence Fade();
  /// Fades to opaque from `alpha`, then asks for the reload.
  engine::Sequence RestartFade(float alpha);
  /// After a restart's reload: into play once the scene is in Start, then the fade back.
  engine::Sequence PlayFromLoad();
  /// The fader in the colour s at `alpha`.
  void Show(glm::vec4 s, float alpha);
  /// Car and camera to the start, the HUD for the home screen, the state Play, the garage hidden.
  void SwitchToPlay();

  engine::Image* image = nullptr;
  bool fading_ = false;
  engine::SequenceId fade_ = 0;
  glm::vec4 rest_{0.0f};
};

}  // namespace game
