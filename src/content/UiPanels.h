// The builders of the single panels, used by the UI layout.
#pragma once

#include "content/UiLayout.h"

namespace engine {
class Transform;
}

namespace content::ui {

/// A hidden full-screen panel object under the canvas.
engine::GameObject& Panel(engine::Scene& scene, engine::Transform& canvas, const char* name);

/// A coin counter in the top-right corner of `parent`: a pill with a coin icon and a label.
struct CoinCounter {
  engine::RectTransform* icon = nullptr;
  engine::Text* label = nullptr;
};
CoinCounter AddCoinCounter(engine::Scene& scene, engine::Transform& parent);

/// The HUD: coin counter, level badges with the progress bar, fuel gauge, tip and avoid text.
void BuildHud(engine::Scene& scene, engine::GameObject& panel, GameUi& ui);

}  // namespace content::ui
