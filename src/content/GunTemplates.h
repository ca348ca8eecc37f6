// Templates of the car's guns: the bullet, the muzzle flash, one gun, and the gun mount with
// its two sets (set 0: one gun, set 1: two) that sits on the car's roof.
#pragma once

#include "engine/core/prefab.h"

namespace engine {
class GameObject;
}

namespace content {

/// A small glowing ball tagged "Bullet" with a trigger, homing at 75 units per second.
engine::Prefab BulletTemplate();
/// A short burst of sparks that frees itself.
engine::Prefab MuzzleFlashTemplate();
/// One gun: a base, a turret that turns toward its target, and the muzzle point at the barrel's end.
engine::Prefab GunTemplate();
/// "GunMount" with child 0 (one gun) and child 1 (two guns); it shows the stored gun level's set.
engine::Prefab GunMountTemplate();

/// Puts the gun mount on the car's roof; returns the mount.
engine::GameObject& AddGunMount(engine::GameObject& car);

}  // namespace content
