// The bodies of the garage's vehicles, built from primitives in the car's local units (the car
// is scaled by 0.27; the road lies at local y -0.648), each with its own wheels.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

/// Every vehicle's body under `car`, hidden, and the VehicleLooks that shows one of them.
void AddVehicleBodies(engine::Scene& scene, engine::GameObject& car);

}  // namespace content
