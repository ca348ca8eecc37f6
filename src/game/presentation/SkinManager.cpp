// Skin manager: the one live instance, the stored selection and the change notification.
#include "game/presentation/SkinManager.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/prefs/preferences.h"
#include "game/core/StoredValues.h"

namespace game {

namespace {
engine::Preferences& Prefs() {
  return engine::Engine::Current().prefs();
}
}  // namespace

int SkinManager::SelectedIndex() const {
  return ReadStoredInt(Prefs(), kSkinIndexKey);
}

const SkinData* SkinManager::SelectedSkin() const {
  if (skins.empty()) return nullptr;
  const int index = SelectedIndex();
  // A stored index may come from anywhere (an old build, the command line): never read past the list.
  if (index < 0 || index >= static_cast<int>(skins.size())) return &skins.front();
  return &skins[static_cast<size_t>(index)];
}

void SkinManager::ChangeSkin(int index) {
  Prefs().SetInt(kSkinIndexKey, index);
  OnChange.Invoke();
}

void SkinManager::Awake() {
  if (instance.alive() && instance.get() != this) {
    scene().Destroy(gameObject());
    return;
  }
  instance = this;
  // The player's choice lasts across loads; only an index that names no skin falls back to 0.
  const int stored = SelectedIndex();
  ChangeSkin(stored >= 0 && stored < static_cast<int>(skins.size()) ? stored : 0);
}

void SkinManager::ResetForTests() {
  instance = nullptr;
  OnChange.Reset();
}

}  // namespace game
