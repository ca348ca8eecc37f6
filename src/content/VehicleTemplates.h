// Templates of the car, the camera rig and the track pieces: gas cans, obstacles,
// "Target" markers and the finish gate. The level places copies at positions.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/prefab.h"

namespace game {
struct ObstacleKind;
}

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

/// The red car at its start position: body, cabin, steering front wheels, turning rear wheels,
/// skid trails, six catcher points, tag "Player", a box collider and a kinematic body.
engine::Prefab CarTemplate();
/// The camera rig at its start placement, with a child Camera tagged "MainCamera".
/// Its CameraManager's FollowCar is left for the scene to set.
engine::Prefab CameraRigTemplate();
/// The finish gate with its origin on the road's centre line: two posts and a beam, two door
/// pivots with their doors (open), the "Finish" trigger across the road, the camera's finish
/// viewpoint and the confetti.
engine::Prefab FinishGateTemplate();
/// A red gas can with a trigger that the car picks up; it spins.
engine::Prefab GasCanTemplate();
/// A yellow-and-black striped block of the given size standing on the road, with a solid
/// collider of that size.
engine::Prefab ObstacleTemplate(glm::vec3 size);
/// An obstacle of `kind` (its look and numbers) and the given size: a block, a red fuel barrel
/// that bursts, or a barricade of planks on trestles.
engine::Prefab ObstacleTemplate(const game::ObstacleKind& kind, glm::vec3 size);
/// An invisible trigger tagged "Target": driving through it shows the avoid text.
engine::Prefab TargetTemplate();

/// The car and the camera rig following it, in `scene`; returns the car.
engine::GameObject& AddCarAndCameraRig(engine::Scene& scene);

}  // namespace content
