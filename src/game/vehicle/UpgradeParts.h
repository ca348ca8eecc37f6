// Parts on the car that show what an upgrade has bought: child j is the look of level j (each
// holds every part of its level), none before the first purchase. It shows the stored level when
// it wakes; the upgrade's button keeps it up to date after a purchase (its `item`).
#pragma once

#include "engine/core/component.h"
#include "game/core/Data.h"

namespace game {

class UpgradeParts : public engine::Component {
 public:
  /// The stored level the parts show.
  Data levelKey = Data::FuelTankIdx;

  /// Shows child `level` only.
  void ShowLevel(int level);

  void Awake() override;
};

}  // namespace game
