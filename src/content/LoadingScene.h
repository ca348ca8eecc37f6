// The loading scene (build index 0): the title over a bar that fills while the game scene loads.
#pragma once

namespace engine {
class Scene;
}

namespace content {

void BuildLoadingScene(engine::Scene& scene);

}  // namespace content
