// The notice follows the store from frame to frame: it goes as soon as a write succeeds again.
#include "game/ui/SaveNotice.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/prefs/preferences.h"

namespace game {

void SaveNotice::Update() {
  if (!notice) return;
  const bool failing = engine().prefs().SavingFails();
  if (notice->activeSelf() != failing) notice->SetActive(failing);
}

}  // namespace game
