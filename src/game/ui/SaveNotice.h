// A small "progress not saved" notice, shown while the store cannot keep the player's progress
// (a full disk, a data folder in use by another game).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/locale/translate.h"

namespace engine {
class GameObject;
}

namespace game {

class SaveNotice : public engine::Component {
 public:
  static constexpr const char* kText = engine::locale::TrMark("progress not saved");

  /// The notice; shown and hidden by this component, which sits on an object that stays active.
  engine::Handle<engine::GameObject> notice;

  void Update() override;
};

}  // namespace game
