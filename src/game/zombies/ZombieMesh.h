// The zombie's rendered mesh: hides the zombie once it leaves the view dead, or behind the car.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class Zombie;

class ZombieMesh : public engine::Component {
 public:
  /// The Zombie of the mesh's grandparent, found at start.
  engine::Handle<Zombie> zombie;

  void Start() override;
  void OnBecameInvisible() override;
};

}  // namespace game
