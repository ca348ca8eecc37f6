// The guns, the bullet and the flash, from primitives. The guns are in the car's local units
// (the car is scaled by 0.27); the bullet and the flash are in world units.
#include "content/GunTemplates.h"

#include <memory>
#include <string>

#include "content/Primitives.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/zombies/Bullet.h"
#include "game/zombies/Gun.h"
#include "game/zombies/GunMount.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Primitive;
using engine::Scene;
using engine::Transform;
using glm::vec3;
using glm::vec4;

constexpr vec4 kGunMetal{0.22f, 0.23f, 0.25f, 1.0f};
constexpr vec4 kGunBase{0.35f, 0.36f, 0.38f, 1.0f};
constexpr vec4 kBulletGlow{1.0f, 0.85f, 0.25f, 1.0f};
constexpr vec4 kFlash{1.0f, 0.75f, 0.20f, 1.0f};
// On the cabin's roof, in the car's local units.
constexpr vec3 kMountPosition{0.0f, 3.6f, -0.9f};
// Guns of the twin set stand at x = -1.4 and 1.4, so they are 2.8 apart in the car's units, or
// about 0.76 in the world after the 0.27 scale.
constexpr float kTwinGunX = 1.4f;
// The turret box ends at z = 0.6, half its depth of 1.2. The barrel is centred at 0.6 + 2.0 / 2 =
// 1.6 and so runs from 0.6 to 2.6. The barrel and the muzzle point both use this length, so
// changing it keeps them together.
constexpr float kBarrelLength = 2.0f;

GameObject& BuildBullet(Scene& scene) {
  GameObject& bullet = scene.CreateObject("Bullet");
  bullet.SetTag("Bullet");
  bullet.transform().SetLocalScale(vec3(0.2f));
  auto& renderer = bullet.AddComponent<engine::MeshRenderer>(Primitive::kSphere);
  renderer.SetSharedMaterial(std::make_shared<engine::Material>(engine::Material{"Bullet", kBulletGlow}));
  auto& trigger = bullet.AddComponent<engine::SphereCollider>();
  trigger.SetRadius(1.0f);  // 0.2 after the scale: a little wider than it looks
  trigger.SetTrigger(true);
  bullet.AddComponent<game::Bullet>();
  return bullet;
}

GameObject& BuildMuzzleFlash(Scene& scene) {
  GameObject& flash = scene.CreateObject("MuzzleFlash");
  auto& sparks = flash.AddComponent<engine::ParticleSystem>();
  sparks.burstCount = 10;
  sparks.duration = 0.1f;
  // At a speed of 4.0 a spark covers about 0.4 units in this time, which keeps the flash close to
  // the muzzle.
  sparks.startLifetime = 0.1f;
  sparks.startSpeed = 4.0f;
  sparks.startSize = 0.15f;
  sparks.startColor = kFlash;
  sparks.shape = engine::ParticleSystem::Shape::kCone;
  sparks.coneAngle = 20.0f;
  sparks.randomSeed = 17;  // its own stream: flashes never move the game's shared random numbers
  sparks.stopAction = engine::ParticleSystem::StopAction::kDestroy;
  return flash;
}

// Only the turret turns; the base stays put. Barrel and muzzle point are therefore children of the
// turret. The Gun component goes on before any parts exist, so its references are filled in at the
// end.
GameObject& BuildGun(Scene& scene) {
  GameObject& root = scene.CreateObject("Gun");
  Transform& t = root.transform();
  auto& gun = root.AddComponent<game::Gun>();
  Part(scene, t, "GunBase", Primitive::kCylinder, {0.0f, 0.2f, 0.0f}, {1.0f, 0.2f, 1.0f}, kGunBase);
  GameObject& turret = scene.CreateObject("Turret", &t);
  // The box is 0.7 high around this point, so its underside is at 0.75 - 0.35 = 0.4, just above
  // the flat base.
  turret.transform().SetLocalPosition({0.0f, 0.75f, 0.0f});
  Part(scene, turret.transform(), "TurretBox", Primitive::kBox, vec3(0.0f), {0.9f, 0.7f, 1.2f}, kGunMetal);
  Part(scene, turret.transform(), "Barrel", Primitive::kBox, {0.0f, 0.05f, 0.6f + kBarrelLength * 0.5f},
       {0.3f, 0.3f, kBarrelLength}, kGunMetal);
  GameObject& muzzle = scene.CreateObject("MuzzlePoint", &turret.transform());
  // At z = 2.7, 0.1 past the barrel's end, so that shots start in front of the barrel and not
  // inside it.
  muzzle.transform().SetLocalPosition({0.0f, 0.05f, 0.6f + kBarrelLength + 0.1f});
  gun.body = turret;
  gun.spawnTf = muzzle;
  // The gun keeps prefabs here, not objects: no bullet or flash is put into the scene with it.
  gun.bullet = BulletTemplate();
  gun.muzzle = MuzzleFlashTemplate();
  return root;
}

// Puts one gun at each x under a common parent, so that a whole set can be shown or hidden through
// a single object.
GameObject& GunSet(Scene& scene, Transform& mount, const char* name, std::initializer_list<float> xs) {
  GameObject& set = scene.CreateObject(name, &mount);
  for (float x : xs) {
    GameObject& gun = scene.Instantiate(GunTemplate(), &set.transform());
    gun.transform().SetLocalPosition({x, 0.0f, 0.0f});
  }
  return set;
}

GameObject& BuildGunMount(Scene& scene) {
  GameObject& mount = scene.CreateObject("GunMount");
  mount.transform().SetLocalPosition(kMountPosition);
  // The order of these two calls is the order of the mount's children, and the gun level picks a
  // set by it. A new set belongs after these.
  GunSet(scene, mount.transform(), "GunSet0", {0.0f});
  GunSet(scene, mount.transform(), "GunSet1", {-kTwinGunX, kTwinGunX});
  // Last, so that it finds both sets when it wakes.
  mount.AddComponent<game::GunMount>();
  return mount;
}

}  // namespace

engine::Prefab BulletTemplate() {
  return engine::Prefab("Bullet", BuildBullet);
}

engine::Prefab MuzzleFlashTemplate() {
  return engine::Prefab("MuzzleFlash", BuildMuzzleFlash);
}

engine::Prefab GunTemplate() {
  return engine::Prefab("Gun", BuildGun);
}

engine::Prefab GunMountTemplate() {
  return engine::Prefab("GunMount", BuildGunMount);
}

engine::GameObject& AddGunMount(engine::GameObject& car) {
  // As a child of the car the mount moves and scales with it: its height of 3.6 becomes about 0.97
  // in the world.
  return car.scene().Instantiate(GunMountTemplate(), &car.transform());
}

}  // namespace content
