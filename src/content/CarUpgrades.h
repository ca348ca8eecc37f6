// What the upgrades look like on the car: fuel cans and a tank on its back, armour plates, a ram
// and window bars, and exhausts with a spoiler that grows with the gearbox.
#pragma once

namespace engine {
class GameObject;
}

namespace content {

/// The parts of each upgrade, by level, on the car (in its local units).
struct CarUpgradeParts {
  engine::GameObject* fuelTank = nullptr;
  engine::GameObject* armor = nullptr;
  engine::GameObject* gearbox = nullptr;
};
CarUpgradeParts AddCarUpgradeParts(engine::GameObject& car);

}  // namespace content
