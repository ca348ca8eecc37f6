// The root component of a placed level: its name and the zombies that stand on its road.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/zombies/Zombie.h"

namespace game {

class Level : public engine::Component {
 public:
  /// The name the player sees ("First Drive").
  std::string name;
  /// The level's zombies; a zombie removes itself when it dies.
  std::vector<engine::Handle<Zombie>> zombies;

  /// Takes a zombie off the list (no effect when it is not there).
  void Remove(const Zombie& zombie);
};

}  // namespace game
