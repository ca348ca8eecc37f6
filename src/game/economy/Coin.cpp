// The world coin's flight: a straight line to where the counter was when it set off.
#include "game/economy/Coin.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "game/core/GameManager.h"
#include "game/presentation/GameSounds.h"

namespace game {

void Coin::Start() {
  StartSequence(MoveUI());
}

engine::Sequence Coin::MoveUI() {
  GameManager& manager = GameManager::Instance();
  const glm::vec3 start = transform().position();
  // The end is read once: a counter that moves during the flight does not drag the coin along.
  const glm::vec3 end = manager.coinTarget ? manager.coinTarget->transform().position() : start;
  float t = 0.0f;
  while (t < kFlightSeconds) {
    transform().SetPosition(start + (end - start) * std::clamp(t / kFlightSeconds, 0.0f, 1.0f));
    t += time().deltaTime();
    co_await engine::NextFrame{};
  }
  transform().SetPosition(end);
  // Booked before the coin goes inactive, which ends this sequence.
  PlaySound(Sound::Coin);
  manager.UpdateCoin(kValue);
  gameObject().SetActive(false);
}

}  // namespace game
