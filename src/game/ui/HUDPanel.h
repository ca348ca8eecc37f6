// The in-game screen: coin total, level numbers and the steering tip.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/util/Notification.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class HUDPanel : public engine::Component {
 public:
  engine::Handle<engine::Text> coinText;
  engine::Handle<engine::Text> currentLevelText;
  engine::Handle<engine::Text> nextLevelText;
  engine::Handle<engine::GameObject> tip;
  /// The tip's words: how to steer, by dragging or, with hold-to-steer, by holding a side.
  engine::Handle<engine::Text> tipText;

  bool tipHidden() const { return hideTip; }

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  /// The stored total, unabbreviated.
  void UpdateCoinText();

  bool hideTip = false;
  Notification<>::ListenerId listener = 0;  // 0: not listening
};

}  // namespace game
