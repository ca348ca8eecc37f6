// A homing bullet: flies straight at its target at height 1, at 75 units per second, until the
// zombie's body uses it up.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class Bullet : public engine::Component {
 public:
  static constexpr float kFlightHeight = 1.0f;

  /// Sets the target and turns the bullet's forward axis toward it.
  void Init(engine::GameObject& t);
  engine::GameObject* target() const { return target_.get(); }
  float speed() const { return speed_; }

  void Update() override;

 private:
  engine::Handle<engine::GameObject> target_;
  float speed_ = 75.0f;
};

}  // namespace game
