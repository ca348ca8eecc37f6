// The game scene's central component: start-up, the game state, game over, reloads, one-shot effects.
#pragma once

#include <glm/glm.hpp>

#include <functional>

#include "engine/core/handle.h"
#include "engine/core/prefab.h"
#include "game/core/Data.h"
#include "game/core/GameState.h"
#include "game/core/Singleton.h"
#include "game/core/StoredValues.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class PanelManager;
class LevelManager;
class CoinManager;
class TapticManager;
class FileManager;
class FuelBar;

class GameManager : public Singleton<GameManager> {
 public:
  static inline GameState gameState = GameState::Start;
  /// The next load of the game scene goes straight into play, from the road (RESTART on the pause
  /// panel); the home screen reads and clears it.
  static inline bool playOnLoad = false;

  PanelManager* panelManager = nullptr;
  LevelManager* levelManager = nullptr;
  CoinManager* coinManager = nullptr;
  TapticManager* tapticManager = nullptr;
  FileManager* fileManager = nullptr;

  // Persisted values, read from the store at every start of the game scene.
  static inline int Level = StoredDefault<int>(Data::Level);
  static inline int Coin = StoredDefault<int>(Data::Coin);
  static inline int FuelTankIdx = StoredDefault<int>(Data::FuelTankIdx);
  static inline int GunIdx = StoredDefault<int>(Data::GunIdx);
  static inline int ArmorIdx = StoredDefault<int>(Data::ArmorIdx);
  static inline int TransmissionIdx = StoredDefault<int>(Data::TransmissionIdx);
  static inline float FuelSpeed = StoredDefault<float>(Data::FuelSpeed);
  static inline float ArmorZombie = StoredDefault<float>(Data::ArmorZombie);
  static inline float ArmorObstacle = StoredDefault<float>(Data::ArmorObstacle);
  /// The car's current forward speed; lives with the scene.
  float CarSpeed = StoredDefault<float>(Data::CarSpeed);

  engine::Prefab bloodParticle;
  engine::Prefab gasCanParticle;
  engine::Prefab UpgradeParticle;
  engine::Handle<engine::GameObject> garage;
  engine::Handle<engine::GameObject> avoidText;
  /// The fuel gauge, reached by the gas cans.
  engine::Handle<FuelBar> fuelBar;
  /// Coins collected in this level.
  int InGameCoin = 0;

  // Coins (their operations are in GameManagerCoins.cpp).
  /// The counter's coin icon, where flying coins land.
  engine::Handle<engine::RectTransform> coinTarget;
  /// The flying UI coin that SpawnCoin copies.
  engine::Prefab coin;
  /// Parent of the flying coins: a full-screen rectangle under the root canvas.
  engine::Handle<engine::GameObject> GUI;
  /// The counter that the coin count writes.
  engine::Handle<engine::Text> CoinText;
  /// The root canvas.
  engine::Handle<engine::RectTransform> canvas;

  /// A level in play (Play or Finishing) is the scene's own: the R key reloads with the state
  /// left at Play, and until the new scene's manager applies its first state nothing of the new
  /// scene drives, follows the car or wakes a zombie.
  static bool IsPlaying() { return gameState == GameState::Play && !awaitingFirstState_; }
  static bool IsGameOver() { return gameState == GameState::GameOver; }
  static bool IsCompleted() { return gameState == GameState::Completed; }
  static bool IsStart() { return gameState == GameState::Start; }
  static bool IsFinishing() { return gameState == GameState::Finishing && !awaitingFirstState_; }
  bool CheckState(GameState state) const {
    if (state == GameState::Play) return IsPlaying();
    if (state == GameState::Finishing) return IsFinishing();
    return gameState == state;
  }

  /// Requests `state` after `waitSec` seconds; it takes effect one frame later at the earliest.
  void SetState(GameState state, float waitSec);
  /// Applies `state` now (Replay reloads the scene). Every change of the state goes through
  /// here: SetState's sequence, and the pause, which must hold in the frame it begins.
  void EnterState(GameState state);
  /// Ends the run: the game-over panel, then the state GameOver.
  void GameOver();
  /// Completes the level: Completed, the finish view and doors, the level-complete panel with
  /// the level's coins on it, and the next level number stored.
  void LevelComplete();

  /// A blood burst at `position`, turned to face back along the track.
  void BloodParticle(glm::vec3 position);
  void GasCanParticle(glm::vec3 position);
  /// The upgrade burst at its template's own placement.
  void UpgradePs();

  /// Adds `v` (a price when negative) to the coin total with a 0.2-s count, saved at its end.
  /// Overlapping counts share one goal, so every amount lands in the shown and stored total once;
  /// a count that starts when none runs first reads the stored total (CoinTotal) again.
  void UpdateCoin(int v);
  /// A flying coin on the canvas at the screen position of the world point `p`.
  void SpawnCoin(glm::vec3 p);
  /// The total that the running counts head for (Coin when none runs).
  int CoinGoal() const { return coinCounts > 0 ? coinGoal : Coin; }

  void Awake() override;
  void Update() override;
  /// A count cut short by an unload stores its amounts.
  void OnDestroy() override;

  /// Whether the loading screen has a card for a level (a new place, a newcomer); the content
  /// sets it. The next level goes through the loading screen when it has one not yet shown.
  static inline std::function<bool(int level)> HasLoadingCard;
  /// The level whose card the loading screen showed last (0: none yet).
  static inline int cardShownFor = 0;

  /// Class-level state back to a fresh process.
  static void ResetForTests();

 private:
  engine::Sequence ChangeState(GameState state, float sec);
  void Replay();
  void ReadPersistedValues();
  engine::Sequence CoinValue();
  /// Adds the unsaved amounts to the stored entry.
  void SaveCoins();
  /// Canvas units relative to the canvas centre; z is 0.
  glm::vec3 ScreenPos(glm::vec3 worldPos) const;

  static inline bool awaitingFirstState_ = false;
  int coinGoal = 0;
  int coinCounts = 0;
  /// Amounts given to UpdateCoin and not yet added to the stored entry.
  int unsavedCoins = 0;
};

}  // namespace game
