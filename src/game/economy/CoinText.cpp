// The coin label follows GameManager::Coin frame by frame, counts included.
#include "game/economy/CoinText.h"

#include "engine/ui/text.h"
#include "game/core/GameManager.h"
#include "game/util/A.h"

namespace game {

void CoinText::Start() {
  text = GetComponent<engine::Text>();
}

void CoinText::Show() {
  if (!text) text = GetComponent<engine::Text>();
  if (text) text->SetText(A::AbbreviateNumber(static_cast<float>(GameManager::Coin)));
}

}  // namespace game
