// Templates of the zombies: three looks of one build (root with animator and ragdoll body,
// body model with its trigger, the rendered mesh below it, and a health bar).
#pragma once

#include <vector>

#include "engine/core/prefab.h"

namespace content {

/// Walker (0), Brute (1) and Runt (2): they differ in colours, height and width.
std::vector<engine::Prefab> ZombieTemplates();
/// The template of a look; looks past the last wrap around.
engine::Prefab ZombieTemplate(int look);
int ZombieLookCount();

}  // namespace content
