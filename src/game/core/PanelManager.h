// Switches the five UI panels on or off after a delay.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/core/Panels.h"

namespace game {

class PanelManager : public engine::Component {
 public:
  engine::Handle<engine::GameObject> homePanel;
  engine::Handle<engine::GameObject> hudPanel;
  engine::Handle<engine::GameObject> levelCompletePanel;
  engine::Handle<engine::GameObject> gameOverPanel;
  engine::Handle<engine::GameObject> chestPanel;

  /// Shows (`state` true) or hides the panel `delay` seconds from now; never in this frame.
  void ChangeState(Panels panel, bool state, float delay);

 private:
  engine::Sequence _ChangeState(engine::Handle<engine::GameObject> panel, bool state, float delay);
  engine::Handle<engine::GameObject> FindPanel(Panels panel) const;
};

}  // namespace game
