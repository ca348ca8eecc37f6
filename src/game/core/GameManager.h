// The game scene's central component: start-up, the game state, game over, reloads, one-shot effects.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/prefab.h"
#include "game/core/Data.h"
#include "game/core/GameState.h"
#include "game/core/Singleton.h"

namespace game {

class PanelManager;
class FileManager;
class FuelBar;

class GameManager : public Singleton<GameManager> {
 public:
  static inline GameState gameState = GameState::Start;

  PanelManager* panelManager = nullptr;
  FileManager* fileManager = nullptr;

  // Persisted values, read from the store at every start of the game scene.
  static inline int Level = 1;
  static inline int Coin = 0;
  static inline int FuelTankIdx = -1;
  static inline int GunIdx = -1;
  static inline int ArmorIdx = -1;
  static inline int TransmissionIdx = -1;
  static inline float FuelSpeed = 0.12f;
  static inline float ArmorZombie = 0.5f;
  static inline float ArmorObstacle = 3.0f;
  /// The car's current forward speed; lives with the scene.
  float CarSpeed = 15.0f;

  engine::Prefab bloodParticle;
  engine::Prefab gasCanParticle;
  engine::Prefab UpgradeParticle;
  engine::Handle<engine::GameObject> garage;
  engine::Handle<engine::GameObject> avoidText;
  /// The fuel gauge, reached by the gas cans.
  engine::Handle<FuelBar> fuelBar;
  /// Coins collected in this level.
  int InGameCoin = 0;

  static bool IsPlaying() { return gameState == GameState::Play; }
  static bool IsGameOver() { return gameState == GameState::GameOver; }
  static bool IsCompleted() { return gameState == GameState::Completed; }
  static bool IsStart() { return gameState == GameState::Start; }
  static bool IsFinishing() { return gameState == GameState::Finishing; }
  bool CheckState(GameState state) const { return gameState == state; }

  /// Requests `state` after `waitSec` seconds; it takes effect one frame later at the earliest.
  void SetState(GameState state, float waitSec);
  /// Ends the run: the game-over panel, then the state GameOver.
  void GameOver();
  /// Completes the level: Completed, the finish view and doors, the level-complete panel,
  /// and the next level number stored.
  void LevelComplete();

  /// A blood burst at `position`, turned to face back along the track.
  void BloodParticle(glm::vec3 position);
  void GasCanParticle(glm::vec3 position);
  /// The upgrade burst at its template's own placement.
  void UpgradePs();

  void Awake() override;
  void Update() override;

  /// Class-level state back to a fresh process.
  static void ResetForTests();

 private:
  engine::Sequence ChangeState(GameState state, float sec);
  void Replay();
  void ReadPersistedValues();
};

}  // namespace game
