// The skins and the selected one: the selection is stored under "SkinIndex", and every change is
// announced to the skinned UI elements.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/presentation/SkinData.h"
#include "game/util/Notification.h"

namespace game {

class SkinManager : public engine::Component {
 public:
  static constexpr const char* kSkinIndexKey = "SkinIndex";

  /// The skins in order; a skin's number is its index. The scene fills it.
  std::vector<SkinData> skins;

  /// The live skin manager, or nullptr.
  static SkinManager* Instance() { return instance.get(); }

  /// OnChange is raised after every ChangeSkin; listeners add and remove themselves.
  static Notification<>::ListenerId AddOnChange(std::function<void()> listener) {
    return OnChange.AddListener(std::move(listener));
  }
  static void RemoveOnChange(Notification<>::ListenerId id) { OnChange.RemoveListener(id); }

  /// The index stored under "SkinIndex" (0 when none is stored), read on every call.
  int SelectedIndex() const;
  /// The skin at SelectedIndex(); skin 0 when the stored index is outside the list, nullptr when
  /// the list is empty.
  const SkinData* SelectedSkin() const;

  /// Stores `index` under "SkinIndex", then raises OnChange.
  void ChangeSkin(int index);

  /// A second manager destroys its own object. The first selects the stored skin, or skin 0 when
  /// the stored index is not one of its skins.
  void Awake() override;

  static void ResetForTests();

 private:
  static inline engine::Handle<SkinManager> instance;
  static inline Notification<> OnChange;
};

}  // namespace game
