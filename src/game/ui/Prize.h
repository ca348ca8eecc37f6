// What a chest holds: a coin amount and the spread of coins that shows it. A normal prize draws
// its amount when it first shows; a best prize keeps the amount of its template.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/ui/ChestUI.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class SpreadCollectable;

class Prize : public engine::Component {
 public:
  ChestUI::PrizeType type = ChestUI::PrizeType::Normal;
  engine::Handle<SpreadCollectable> spreadCollectable;
  engine::Handle<engine::Text> coinText;
  /// A normal prize's amount: minRange <= coin < maxRange.
  int minRange = 0;
  int maxRange = 0;
  /// The amount credited when the prize shows.
  int coin = 0;

  /// Draws the amount and shows it.
  void SetCoin();
  /// The icon that the prize's coins fly to.
  void SetSpreadTarget(engine::Handle<engine::GameObject> spreadTarget);

  /// A normal prize draws its amount and spawns its coins; a best prize does neither.
  void Start() override;
};

}  // namespace game
