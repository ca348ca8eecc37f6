// Delayed panel switches, each its own sequence.
#include "game/core/PanelManager.h"

namespace game {

// Resolves the panel to its object at once, then leaves the switch to a sequence of its own, so
// that calls with different panels or delays overlap without cancelling one another.
void PanelManager::ChangeState(Panels panel, bool state, float delay) {
  engine::Handle<engine::GameObject> object = FindPanel(panel);
  if (!object.alive()) return;  // no panel for this value
  StartSequence(_ChangeState(object, state, delay));
}

engine::Sequence PanelManager::_ChangeState(engine::Handle<engine::GameObject> panel, bool state,
                                            float delay) {
  co_await engine::WaitSeconds{delay};
  // Tested again because the panel may have been destroyed during the wait.
  if (panel.alive()) panel->SetActive(state);
}

engine::Handle<engine::GameObject> PanelManager::FindPanel(Panels panel) const {
  switch (panel) {
    case Panels::HomePanel:
      return homePanel;
    case Panels::HUDPanel:
      return hudPanel;
    case Panels::LevelCompletePanel:
      return levelCompletePanel;
    case Panels::GameOverPanel:
      return gameOverPanel;
    case Panels::ChestPanel:
      return chestPanel;
  }
  return nullptr;
}

}  // namespace game
