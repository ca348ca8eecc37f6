// A flat, endless ground at the height of its object, on which dynamic bodies rest.
#pragma once

#include "engine/core/component.h"

namespace engine {

class PhysicsWorld;

/// While enabled on an active object, dynamic bodies that sink below the plane y = height() are
/// lifted back onto it, lose their downward speed, and slide on it with friction. When several
/// are enabled, the highest one counts.
class GroundPlane : public Component {
 public:
  /// A body sliding on the ground loses friction * |gravity| units of speed per second.
  float friction = 0.6f;

  /// The object's world height.
  float height() const;

  ~GroundPlane() override;
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
