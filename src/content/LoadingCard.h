// The loading screen's card: once the levels are read it names the place of the level to be
// played, and for a level that brings something new (a new place, a newcomer) it shows a card,
// the newcomer itself or a piece of the new place in its light on a turntable, and holds the
// screen a while, until a tap goes on.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

namespace game {
class SceneLoader;
struct Theme;
}  // namespace game

namespace content {

class LoadingCard : public engine::Component {
 public:
  /// Seconds the screen stays up with a card, unless a tap goes on first.
  static constexpr float kCardSeconds = 3.0f;

  engine::Handle<game::SceneLoader> loader;
  /// Always shown once the levels are read: "Dust Bowl at Dusk · level 14".
  engine::Handle<engine::Text> placeLine;
  /// The card and its words, and the hint to tap.
  engine::Handle<engine::GameObject> card;
  engine::Handle<engine::Text> caption, name, blurb;
  engine::Handle<engine::GameObject> tapHint;
  /// What a newcomer's picture hides: the title and the coin, and the full-screen background.
  engine::Handle<engine::GameObject> title, coin, background;
  /// The camera that films the newcomer, and where it stands.
  engine::Handle<engine::Camera> camera;
  engine::Handle<engine::GameObject> stage;

  bool shown() const { return shown_; }

  void Update() override;
  /// Leaves the light as it found it.
  void OnDestroy() override;

 private:
  void Show(int level);
  /// Films `figure` on the stand from `elevation` degrees above its middle.
  void ShowNewcomer(engine::GameObject& figure, float height, float width, float elevation = 0.0f);
  void ShowPlace(const game::Theme& theme);

  bool filled_ = false;
  bool shown_ = false;
  bool lit_ = false;  // the light is the new place's
};

}  // namespace content
