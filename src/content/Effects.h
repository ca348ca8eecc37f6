// Templates of the one-shot effects.
#pragma once

#include "engine/core/prefab.h"

namespace content {

engine::Prefab BloodBurst();
engine::Prefab GasBurst();
engine::Prefab UpgradeSparkle();
/// A barrel bursting: a ball of fire and sparks.
engine::Prefab FireBurst();

}  // namespace content
