// The shared reveal step of the screens.
#include "game/ui/WaitAndEnable.h"

namespace game {

engine::Sequence WaitAndEnable(float _time, engine::Handle<engine::GameObject> _gameObject) {
  co_await engine::WaitSeconds{_time};
  if (_gameObject) _gameObject->SetActive(true);
}

}  // namespace game
