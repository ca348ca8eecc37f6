// Templates of the zombies, one build for every kind and look (root with animator and ragdoll
// body, body model with its trigger, the rendered mesh below it, and a health bar); a kind's
// numbers, sizes, colours and gait come from the kinds file.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/prefab.h"
#include "engine/render/posed_mesh.h"

namespace game {
struct ZombieKind;
}

namespace content {

/// A zombie of `kind` in one of its looks (wrapping round).
engine::Prefab ZombieTemplate(const game::ZombieKind& kind, int look);
/// A figure of `kind` in its first look that only runs on the spot: no body to hit, no behaviour;
/// the loading screen shows a newcomer with it.
engine::Prefab ZombieFigure(const game::ZombieKind& kind);
/// The walker's looks, in order; the catcher pack's zombies.
std::vector<engine::Prefab> ZombieTemplates();
/// A walker in one of its looks.
engine::Prefab ZombieTemplate(int look);
int ZombieLookCount();
/// The body that every walker of a look shows (a posed mesh on ZombiePose's joints).
std::shared_ptr<const engine::PosedMesh> ZombieBody(int look);

}  // namespace content
