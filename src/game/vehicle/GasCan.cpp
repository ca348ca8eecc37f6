// Gas can: the spin in every state and the pickup by the car.
#include "game/vehicle/GasCan.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_reference.h"
#include "engine/physics/collider.h"
#include "game/core/GameManager.h"
#include "game/presentation/GameSounds.h"
#include "game/vehicle/FuelBar.h"

namespace game {

void GasCan::Update() {
  transform().Rotate({0.0f, kSpinPerFrame, 0.0f});
}

void GasCan::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  GameManager& manager = GameManager::Instance();
  manager.GasCanParticle(transform().position());
  PlaySound(Sound::GasCan);
  gameObject().SetActive(false);  // not destroyed, and never picked up again
  engine::RequireReference(manager.fuelBar, *this, "GameManager.fuelBar");
  manager.fuelBar->FuelIncrease();
}

}  // namespace game
