// The holder of the car's gun sets: child j is the set of gun level j. It shows the set of the
// stored gun level and hides the others (none at level -1); the gun upgrade button then keeps
// the choice up to date with the same rule.
#pragma once

#include "engine/core/component.h"

namespace game {

class GunMount : public engine::Component {
 public:
  /// Shows child `level` only.
  void ShowSet(int level);

  void Awake() override;
};

}  // namespace game
