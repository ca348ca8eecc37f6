// The bodies of the garage's vehicles on the one car: one is shown at a time, its front wheels
// steer, and the gun mount sits on its roof.
#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class VehicleLooks : public engine::Component {
 public:
  struct Look {
    engine::Handle<engine::GameObject> body;
    /// Pivots of the left and right front wheels.
    engine::Handle<engine::GameObject> frontLeft, frontRight;
    /// Where the gun mount stands, in the car's local units.
    glm::vec3 mount{0.0f};
    /// Parts of the car shaped for this body alone, shown with it.
    std::vector<engine::Handle<engine::GameObject>> extras;
  };

  /// One per vehicle, in the garage's order.
  std::vector<Look> looks;
  engine::Handle<engine::GameObject> gunMount;

  int shown() const { return shown_; }
  /// Shows the body of `vehicle` and hands its front wheels to the car; others are hidden.
  void Show(int vehicle);
  /// Turns the shown body about the car's vertical axis, as a showroom does (0: straight ahead).
  void Turn(float yawDegrees);

 private:
  int shown_ = -1;
};

}  // namespace game
