// The daily chest: its button, and the chest room opened for it.
#include "game/ui/DailyChest.h"

#include "engine/core/engine.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/text.h"
#include "game/core/Calendar.h"
#include "game/core/GameManager.h"
#include "game/core/PanelManager.h"
#include "game/core/StoredValues.h"
#include "game/ui/ChestPanel.h"
#include "game/ui/HomePanel.h"

namespace game {

bool DailyChest::Available(const engine::Preferences& store) {
  const int today = Calendar::Today();
  return today > 0 && today > ReadStoredInt(store, kDateKey) && ReadStoredInt(store, "Level") > 1;
}

void DailyChest::Update() {
  const bool waiting = GameManager::IsStart() && !(home && home->fading());
  const bool shown = waiting && Available(engine().prefs());
  if (button && button->activeSelf() != shown) button->SetActive(shown);
}

void DailyChest::Open() {
  if (!GameManager::IsStart() || (home && home->fading()) || !room) return;
  engine::Preferences& store = engine().prefs();
  if (!Available(store)) return;
  // Claimed as it opens: quitting in the room gives no second chest, and what it pays is kept.
  store.SetInt(kDateKey, Calendar::Today());
  room->offerExtraKeys = false;
  room->onLeave = nullptr;  // leaving reloads the game scene, back on the home screen
  for (const auto& title : roomTitle)
    if (title) title->SetText("<b>" + engine::locale::Tr(kTitle) + "</b>");
  if (roomHint) roomHint->SetText(engine::locale::Tr(kHint));
  if (PanelManager* panels = GameManager::Instance().panelManager) {
    panels->ChangeState(Panels::HomePanel, false, 0.0f);
    panels->ChangeState(Panels::ChestPanel, true, 0.0f);
  }
}

}  // namespace game
