// Swapping the car's body.
#include "game/vehicle/VehicleLooks.h"

#include "game/vehicle/CarController.h"

namespace game {

// Activates one body with its extras and hands its wheels and mount position over; shown_ then
// tells Turn which body to rotate.
void VehicleLooks::Show(int vehicle) {
  if (vehicle < 0 || vehicle >= static_cast<int>(looks.size())) return;
  // Runs while shown_ still names the outgoing body, so that one faces straight ahead when it is
  // next shown.
  Turn(0.0f);
  for (size_t i = 0; i < looks.size(); ++i) {
    const bool shown = static_cast<int>(i) == vehicle;
    if (looks[i].body) looks[i].body->SetActive(shown);
    for (const auto& extra : looks[i].extras)
      if (extra) extra->SetActive(shown);
  }
  const Look& look = looks[static_cast<size_t>(vehicle)];
  if (auto* car = GetComponent<CarController>()) {
    car->LWheel = look.frontLeft;
    car->RWheel = look.frontRight;
  }
  if (gunMount) gunMount->transform().SetLocalPosition(look.mount);
  shown_ = vehicle;
}

void VehicleLooks::Turn(float yawDegrees) {
  // Before the first Show, shown_ is -1 and must not index looks.
  if (shown_ < 0) return;
  if (const auto& body = looks[static_cast<size_t>(shown_)].body)
    body->transform().SetLocalEulerAngles({0.0f, yawDegrees, 0.0f});
}

}  // namespace game
