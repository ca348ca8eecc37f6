// The builders of the single panels, used by the UI layout.
#pragma once

#include <glm/glm.hpp>

#include "content/UiLayout.h"

namespace engine {
class Transform;
}

namespace game {
class ArmorButton;
class DailyChest;
class Garage;
class FuelTankButton;
class GunButton;
class TransmissionButton;
}  // namespace game

namespace content::ui {

/// A hidden full-screen panel object under the canvas.
engine::GameObject& Panel(engine::Scene& scene, engine::Transform& canvas, const char* name);

/// A coin counter in the top-right corner of `parent`: a pill with a coin icon and a label.
inline constexpr float kCoinCounterWidth = 420.0f;
struct CoinCounter {
  engine::RectTransform* icon = nullptr;
  engine::Text* label = nullptr;
};
CoinCounter AddCoinCounter(engine::Scene& scene, engine::Transform& parent);

/// The HUD: coin counter, level badges with the progress bar, fuel gauge, tip and avoid text.
void BuildHud(engine::Scene& scene, engine::GameObject& panel, GameUi& ui);

/// The four upgrade cards in a row along the bottom of the home screen.
struct UpgradeButtons {
  engine::Handle<game::FuelTankButton> fuelTank;
  engine::Handle<game::GunButton> gun;
  engine::Handle<game::ArmorButton> armor;
  engine::Handle<game::TransmissionButton> transmission;
};
UpgradeButtons AddUpgradeButtons(engine::Scene& scene, engine::Transform& home);

/// The garage on the home screen: a plate with the vehicle's name, its character and the buy or
/// drive button over the garage's door, and arrows beside the car to page through the vehicles.
game::Garage& AddGarage(engine::Scene& scene, engine::Transform& home);
/// The daily chest's button below the skin chooser, shown while a chest is to be had.
game::DailyChest& AddDailyChest(engine::Scene& scene, engine::Transform& home);

/// The level-complete card with the level's coins, the chest winnings and the total, and the
/// continue button below it.
void BuildLevelComplete(engine::Scene& scene, engine::GameObject& panel, GameUi& ui);
/// The chest room: nine chests, three keys, the extra-keys and no-thanks buttons.
void BuildChestRoom(engine::Scene& scene, engine::GameObject& panel, GameUi& ui);

/// The pause panel and the settings panel (drawn over every other panel), the pause control in
/// the HUD's top-right corner and the settings control in the home screen's, the PauseManager
/// that runs them, and the frame that shows the focus of keys and gamepads.
void BuildMenus(engine::Scene& scene, engine::Transform& canvas, GameUi& ui);

}  // namespace content::ui
