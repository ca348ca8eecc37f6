// The vehicle scene plus what the zombies and guns need: a level manager with a level in play,
// the zombie templates, blood and flying coins. Zombies and guns are placed by the test.
#pragma once

#include <glm/glm.hpp>

#include "content/Effects.h"
#include "content/GunTemplates.h"
#include "content/LevelTemplates.h"
#include "content/UiLayout.h"
#include "content/ZombieTemplates.h"
#include "engine/math/math.h"
#include "game/economy/Coin.h"
#include "game/levels/LevelManager.h"
#include "game/zombies/Bullet.h"
#include "game/zombies/Gun.h"
#include "game/zombies/HealthBar.h"
#include "game/zombies/Zombie.h"
#include "support/vehicle_fixture.h"

namespace test {

class CombatFixture : public VehicleFixture {
 protected:
  CombatFixture() { game::LevelManager::ResetForTests(); }

  void SetUp() override {
    BuildScene([&](engine::Scene& scene) {
      engine::GameObject& managers = scene.CreateObject("Levels");
      levels = &managers.AddComponent<game::LevelManager>();
      levels->zombieTemplates = content::ZombieTemplates();
      level = &scene.CreateObject("Level").AddComponent<game::Level>();
      content::AddRoadSurface(level->gameObject());
      levels->currentLevel = level;
      game::GameManager& gm = *scene.FindObjectOfType<game::GameManager>(true);
      gm.bloodParticle = content::BloodBurst();
      gm.coin = content::FlyingCoinTemplate();
    });
  }

  /// Play with a car that stands where StartPos put it: (0, 0.175, 0).
  void PlayStanding() {
    StartPlaying();
    car->startSpeed = 0.0f;
    manager->CarSpeed = 0.0f;
  }

  /// A zombie of the first look facing the car; `listed` puts it on the level's list.
  game::Zombie& AddZombie(glm::vec3 position, bool listed = true) {
    engine::GameObject& copy = engine.scene().Instantiate(content::ZombieTemplate(0), position,
                                                          engine::math::Euler({0.0f, 180.0f, 0.0f}));
    game::Zombie& zombie = *copy.GetComponent<game::Zombie>();
    if (listed) level->zombies.push_back(&zombie);
    return zombie;
  }

  /// A gun standing on its own at `position`, facing forward.
  game::Gun& AddGun(glm::vec3 position) {
    return *Place(content::GunTemplate(), position).GetComponent<game::Gun>();
  }

  /// A used-up-able bullet object, as a gun would fire it.
  engine::GameObject& LooseBullet(glm::vec3 position) { return Place(content::BulletTemplate(), position); }

  template <class T>
  size_t Count(bool includeInactive = true) {
    return engine.scene().FindObjectsOfType<T>(includeInactive).size();
  }
  bool Listed(const game::Zombie& zombie) const {
    for (const auto& z : level->zombies)
      if (z.get() == &zombie) return true;
    return false;
  }
  float Distance(const game::Zombie& zombie) const {
    return glm::distance(zombie.transform().position(), CarPosition());
  }
  /// Coins pay out when they reach the counter; this waits for every flight.
  void LetCoinsLand() { Frames(40); }

  game::LevelManager* levels = nullptr;
  game::Level* level = nullptr;
};

}  // namespace test
