// Small movements of UI pieces that the screens' animator parameters and states ask for: a chest's
// wiggle and opening, a spent key shrinking away, an icon pulsing as coins land in it, and a slow
// breathing glow.
#pragma once

#include <glm/glm.hpp>

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class Animator;
class GameObject;
class Image;
}  // namespace engine

namespace content {

/// On a chest: "state" 1 wiggles its picture, 2 swaps in the open picture with a pop.
class ChestLook : public engine::Component {
 public:
  static constexpr float kWiggleDegrees = 9.0f;
  static constexpr float kPopSeconds = 0.35f;

  engine::Handle<engine::Animator> animator;
  /// The closed chest's picture; it wiggles and opens.
  engine::Handle<engine::Image> picture;
  std::string openSprite = "chest_open";

  void LateUpdate() override;

 private:
  int shownState_ = 0;
  float inState_ = 0.0f;
};

/// On a key icon: "state" 1 shrinks its picture (the first child) away.
class KeyLook : public engine::Component {
 public:
  static constexpr float kShrinkSeconds = 0.3f;
  engine::Handle<engine::Animator> animator;

  void LateUpdate() override;
};

/// On a coin icon: the state "CollectableScale" swells it once from the scale it has at start.
class PulseLook : public engine::Component {
 public:
  static constexpr float kSwell = 0.35f;
  static constexpr float kPulseSeconds = 0.25f;
  engine::Handle<engine::Animator> animator;

  void Start() override;
  void LateUpdate() override;

 private:
  glm::vec3 rest_{1.0f};
};

/// A slow swell and fade, for glows.
class Breathe : public engine::Component {
 public:
  float period = 1.6f;
  float amount = 0.06f;

  void LateUpdate() override;
};

/// An animator on `icon` with the "CollectableScale" pulse, and the look that shows it.
engine::Animator& AddPulse(engine::GameObject& icon);

}  // namespace content
