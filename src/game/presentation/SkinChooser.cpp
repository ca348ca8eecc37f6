// Skin chooser: cycling through the skin manager's list.
#include "game/presentation/SkinChooser.h"

#include "engine/locale/translate.h"
#include "engine/ui/text.h"
#include "game/core/GameManager.h"
#include "game/presentation/SkinManager.h"

namespace game {

using engine::locale::Tr;

// Steps the selection through the skin manager's list and shows the selected skin's name. The
// index stays with the manager, so Next reads it afresh on each use.
void SkinChooser::Start() {
  ShowName();
}

void SkinChooser::Next() {
  SkinManager* manager = SkinManager::Instance();
  if (!GameManager::IsStart() || !manager || manager->skins.empty()) return;
  const int count = static_cast<int>(manager->skins.size());
  const int index = manager->SelectedIndex();
  const int shown = index >= 0 && index < count ? index : 0;  // as SelectedSkin reads it
  // With 4 skins, index 3 wraps to 0, and a stored 9 counts as 0 and moves to 1.
  manager->ChangeSkin((shown + 1) % count);
  ShowName();
}

void SkinChooser::ShowName() {
  const SkinManager* manager = SkinManager::Instance();
  const SkinData* skin = manager ? manager->SelectedSkin() : nullptr;
  if (nameLabel && skin) nameLabel->SetText(Tr(skin->skinName.c_str()));
}

}  // namespace game
