// The camera rig: looks down on the car from behind, follows it along the track, and swings
// to the finish gate's viewpoint when the level is completed.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/core/Singleton.h"

namespace game {

class CameraManager : public Singleton<CameraManager> {
 public:
  /// The car that the rig follows.
  engine::Handle<engine::GameObject> FollowCar;
  /// The rig's position minus the car's, measured by Init; only z is used.
  glm::vec3 offset{0.0f};
  /// The rig's world position when play starts.
  glm::vec3 startPos{0.0f, 7.15f, -17.67f};

  /// Resets the rig for a new run: tilted 15 degrees down at startPos, offset measured.
  void Init();
  /// Starts the 0.9-s swing to EndGate's CameraTarget.
  void FinishView();

  /// Installs the rig's z for A::ViewportToWorld.
  void Awake() override;
  void Update() override;

 private:
  engine::Sequence View();
};

}  // namespace game
