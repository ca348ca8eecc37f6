// A label that always shows the game manager's coin total, abbreviated.
#pragma once

#include "engine/core/component.h"

namespace engine {
class Text;
}

namespace game {

class CoinText : public engine::Component {
 public:
  void Start() override;
  void Update() override;

 private:
  engine::Text* text = nullptr;
};

}  // namespace game
