// The garage that the home screen shows around the car; hidden once play starts.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

/// The garage's objects under one root named "Garage".
engine::GameObject& BuildGarage(engine::Scene& scene);

}  // namespace content
