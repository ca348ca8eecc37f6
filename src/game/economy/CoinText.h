// A label that always shows the game manager's coin total, abbreviated.
#pragma once

#include "engine/core/component.h"

namespace engine {
class Text;
}

namespace game {

class CoinText : public engine::Component {
 public:
  /// Written when shown too: a panel shows its labels a frame before they start.
  void OnEnable() override { Show(); }
  void Start() override;
  void Update() override { Show(); }

 private:
  void Show();

  engine::Text* text = nullptr;
};

}  // namespace game
