// Level templates built from the level files: the road, its scenery and what stands on it.
#pragma once

#include <vector>

#include "engine/core/prefab.h"
#include "game/levels/LevelData.h"

namespace engine {
class GameObject;
class GroundPlane;
}  // namespace engine

namespace content {

/// The road's surface, on the level's root object: a ground plane at the root's height on which
/// fallen bodies rest and slide.
engine::GroundPlane& AddRoadSurface(engine::GameObject& level);

/// The template of one level: a root with a Level component, the road from z = -30 to past its end
/// with its surface,
/// the finish gate, the gas cans, obstacles, "Target" markers, the zombies (listed in its Level) and
/// the decoration.
/// Building it also sets the car's track edges from the level's restraint.
engine::Prefab LevelTemplate(const game::LevelData& level);

/// One template per level, in play order.
std::vector<engine::Prefab> LevelTemplates(const std::vector<game::LevelData>& levels);

}  // namespace content
