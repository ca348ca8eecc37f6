// The game's scenes by build index, built in code.
#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace content {

inline constexpr int kLoadingSceneIndex = 0;
inline constexpr int kGameSceneIndex = 1;

/// Registers the loading scene and the game scene with the engine.
void RegisterScenes(engine::Engine& engine);

/// The game scene: the game manager with its sibling components, the panels, the templates.
void BuildGameScene(engine::Scene& scene);

}  // namespace content
