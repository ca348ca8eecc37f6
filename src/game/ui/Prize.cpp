// Prize: the draw of a normal prize and its burst of coins.
#include "game/ui/Prize.h"

#include <string>

#include "engine/ui/text.h"
#include "game/economy/SpreadCollectable.h"
#include "game/util/A.h"

namespace game {

void Prize::SetCoin() {
  coin = A::RangeI(minRange, maxRange);
  if (coinText) coinText->SetText(std::to_string(coin));
}

void Prize::SetSpreadTarget(engine::Handle<engine::GameObject> spreadTarget) {
  if (spreadCollectable) spreadCollectable->targetObject = spreadTarget;
}

void Prize::Start() {
  if (type == ChestUI::PrizeType::Best) return;
  SetCoin();
  if (spreadCollectable) spreadCollectable->Spawn();
}

}  // namespace game
