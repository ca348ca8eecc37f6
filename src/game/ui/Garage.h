// The garage on the home screen: the player pages through the vehicles, each shown in place of
// the car (one not driven sways as in a showroom), and buys the one shown when the total covers
// its price, or drives one already owned. What is owned and which one is driven are stored; play
// starts in the one driven, straight ahead.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class VehicleLooks;

class Garage : public engine::Component {
 public:
  engine::Handle<VehicleLooks> looks;
  engine::Handle<engine::Text> nameText;
  engine::Handle<engine::Text> blurbText;
  /// The buy-or-drive button, its label and the coin drawn beside a price.
  engine::Handle<engine::Button> action;
  engine::Handle<engine::Text> actionText;
  engine::Handle<engine::GameObject> priceCoin;
  /// The button's face: a price the total covers, one it does not, an owned vehicle, the one driven.
  glm::vec4 buyColor{1.0f}, poorColor{1.0f}, driveColor{1.0f}, drivenColor{1.0f};

  int shown() const { return shown_; }
  /// Shows the next (+1) or the previous (-1) vehicle, round the garage.
  void Page(int step);
  /// Buys the vehicle shown, or drives it when it is owned. Only on the home screen, while it waits.
  void Act();

  void Start() override;
  void Update() override;
  /// Play starts: the car is the one driven again.
  void OnDisable() override;

 private:
  void Refresh();
  void DriveShown();

  int shown_ = 0;
  float sway_ = 0.0f;  // 0 still, 1 swaying fully
  float swaySeconds_ = 0.0f;
};

}  // namespace game
