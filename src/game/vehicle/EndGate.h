// The finish gate: two doors that swing shut behind the car, confetti, the finish trigger that
// the progress bar measures to, and the viewpoint of the camera's finish view.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/core/Singleton.h"

namespace game {

class EndGate : public Singleton<EndGate> {
 public:
  /// Door closing yaws in degrees.
  static constexpr float kDoor1ClosedYaw = 111.0f;
  static constexpr float kDoor2ClosedYaw = 68.0f;

  engine::Handle<engine::GameObject> door1;
  engine::Handle<engine::GameObject> door2;
  engine::Handle<engine::GameObject> finishTrigger;
  engine::Handle<engine::GameObject> CameraTarget;
  /// Hidden until the doors close.
  engine::Handle<engine::GameObject> confetti;

  /// Shows the confetti now and swings both doors shut over 0.3 s, from the next frame.
  void DoorClose();

  void Start() override;

 private:
  engine::Sequence ClosingDoor();
};

}  // namespace game
