// Ground planes: registration with the physics world.
#include "engine/physics/ground_plane.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"

namespace engine {

GroundPlane::~GroundPlane() {
  // The pointer is non-null only while the plane is registered, as Unregister and the world's
  // destructor both reset it, so destruction after OnDisable does not unregister twice.
  if (world_) world_->Unregister(*this);
}

float GroundPlane::height() const {
  return transform().position().y;
}

void GroundPlane::OnEnable() {
  engine().physics().Register(*this);
}

void GroundPlane::OnDisable() {
  if (world_) world_->Unregister(*this);
}

}  // namespace engine
