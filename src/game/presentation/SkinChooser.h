// The home screen's skin chooser: each use selects the next skin, and its label names the selected one.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Text;
}

namespace game {

class SkinChooser : public engine::Component {
 public:
  engine::Handle<engine::Text> nameLabel;

  /// Bound to the chooser's control: in Start only, the next skin (after the last, the first).
  void Next();

  void Start() override;
  /// Names the skin from the first frame shown (the home panel shows before it starts).
  void OnEnable() override { ShowName(); }

 private:
  void ShowName();
};

}  // namespace game
