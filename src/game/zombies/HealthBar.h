// The small bar above a zombie: hidden until the first hit, it faces the camera rig and its fill
// shrinks by a third with each hit.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class HealthBar : public engine::Component {
 public:
  /// Seconds the fill takes to ease to its new width.
  static constexpr float kFillSeconds = 0.1f;
  static constexpr float kPerHit = 0.33f;
  /// What one hit takes off the fill: a third for a zombie that falls to three.
  float perHit = kPerHit;

  /// Eases the fill's x scale from where it is toward 1 - perHit x hitCount.
  void Fill(int hitCount);
  engine::GameObject* fill() const { return fillSprite.get(); }

  void Start() override;
  void Update() override;

 private:
  engine::Sequence Filling(float currX, float targetX);

  engine::Handle<engine::GameObject> CameraTf;
  engine::Handle<engine::GameObject> fillSprite;
};

}  // namespace game
