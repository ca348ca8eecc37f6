// Game manager: start-up order, delayed state changes, game over and reloads.
#include "game/core/GameManager.h"

#include <fmt/format.h>

#include "engine/math/math.h"
#include "engine/platform/analytics.h"
#include "engine/ui/text.h"
#include "game/core/AData.h"
#include "game/core/KeyBindings.h"
#include "game/core/PanelManager.h"
#include "game/economy/CoinManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelStars.h"
#include "game/presentation/TapticManager.h"
#include "game/ui/LevelCompletePanel.h"
#include "game/util/A.h"
#include "game/util/FileManager.h"
#include "game/vehicle/CameraManager.h"
#include "game/vehicle/EndGate.h"
#include "game/vehicle/FuelBar.h"

namespace game {

namespace {
// Runs the game's states around scene loads. Awake copies the stored values into class-level
// fields, opens the home panel and starts the first state; later changes pass through ChangeState,
// which waits and then calls EnterState. LevelComplete records the stars, shows the result and
// stores the raised level number, and Replay picks the scene to load by that number.
constexpr int kLoadingScene = 0;
constexpr int kGameScene = 1;
}  // namespace

void GameManager::Awake() {
  engine::Analytics::Current().Initialize();
  engine().time().SetTargetFrameRate(60);
  engine().input().SetMultiTouchEnabled(false);
  ReadPersistedValues();
  // Stays true until a sequence reaches EnterState, normally the one started at the end of Awake.
  awaitingFirstState_ = true;
  panelManager = GetComponent<PanelManager>();
  levelManager = GetComponent<LevelManager>();
  coinManager = GetComponent<CoinManager>();
  tapticManager = GetComponent<TapticManager>();
  fileManager = GetComponent<FileManager>();
  // A manager made by Instance() in a scene without one has no panels to show.
  if (panelManager) panelManager->ChangeState(Panels::HomePanel, true, 0.0f);
  StartSequence(ChangeState(GameState::Start, 0.0f));
}

namespace {

/// The class-level copies of the persisted values, each beside its key.
struct PersistedCopy {
  Data key;
  int* whole;
  float* number;
};

// Each row sets just one of the two pointers, and that choice selects the type asked of GetData.
// It must match the type of the key's default, because GetData gives 0 for any other type.
// ResetForTests walks the same rows, so a value added here is both loaded and reset.
constexpr PersistedCopy kPersistedCopies[] = {
    {Data::Level, &GameManager::Level, nullptr},
    {Data::Coin, &GameManager::Coin, nullptr},
    {Data::FuelTankIdx, &GameManager::FuelTankIdx, nullptr},
    {Data::GunIdx, &GameManager::GunIdx, nullptr},
    {Data::ArmorIdx, &GameManager::ArmorIdx, nullptr},
    {Data::TransmissionIdx, &GameManager::TransmissionIdx, nullptr},
    {Data::FuelSpeed, nullptr, &GameManager::FuelSpeed},
    {Data::ArmorZombie, nullptr, &GameManager::ArmorZombie},
    {Data::ArmorObstacle, nullptr, &GameManager::ArmorObstacle},
};

}  // namespace

void GameManager::ReadPersistedValues() {
  for (const PersistedCopy& copy : kPersistedCopies) {
    if (copy.whole) *copy.whole = A::GetData<int>(copy.key);
    if (copy.number) *copy.number = A::GetData<float>(copy.key);
  }
  // CarSpeed has no row in the table, so it is read on its own and the loop in ResetForTests does
  // not touch it.
  CarSpeed = A::GetData<float>(Data::CarSpeed);
}

void GameManager::Update() {
  if (IsPlaying() && ActionDown(engine(), Action::Restart)) Replay();
}

void GameManager::SetState(GameState state, float waitSec) {
  StartSequence(ChangeState(state, waitSec));
}

engine::Sequence GameManager::ChangeState(GameState state, float sec) {
  co_await engine::WaitSeconds{sec};
  EnterState(state);
}

void GameManager::EnterState(GameState state) {
  awaitingFirstState_ = false;
  // The reload is requested before gameState takes the new value.
  if (state == GameState::Replay) Replay();
  gameState = state;
}

void GameManager::GameOver() {
  panelManager->ChangeState(Panels::GameOverPanel, true, 0.0f);
  StartSequence(ChangeState(GameState::GameOver, 0.0f));
}

void GameManager::LevelComplete() {
  StartSequence(ChangeState(GameState::Completed, 0.0f));
  CameraManager::Instance().FinishView();
  EndGate::Instance().DoorClose();
  panelManager->ChangeState(Panels::HUDPanel, false, 0.0f);
  panelManager->ChangeState(Panels::LevelCompletePanel, true, 0.0f);
  // The stars of the fuel left at the gate, the level's best kept.
  const float fuel = fuelBar && fuelBar->fillImg ? fuelBar->fillImg->fillAmount() : 0.0f;
  // Without a fuel bar or its image the fuel counts as 0. Without a level manager nothing is
  // recorded, and the stars just earned stand in as the best.
  const int earned = stars::ForFuel(fuel);
  const int best =
      levelManager ? stars::Record(engine().prefs(), levelManager->PlayedLevelIndex(), earned) : earned;
  if (panelManager->levelCompletePanel)
    if (auto* screen = panelManager->levelCompletePanel->GetComponent<LevelCompletePanel>()) {
      if (screen->levelCoinText)
        screen->levelCoinText->SetText(
            fmt::format("+{}", A::AbbreviateNumber(static_cast<float>(InGameCoin))));
      screen->ShowStars(earned, best);
    }
  // The last level number repeats instead of running past what the store takes.
  if (Level < kMaxLevel) Level += 1;
  // Stored after the increment, so finishing level 7 saves 8, while finishing level 1000000 saves
  // 1000000 again. The stars above are recorded before the number moves on.
  A::SetData(Data::Level, Level);
}

void GameManager::Replay() {
  // A level that brings a new place or a newcomer is announced first, once.
  const bool card = HasLoadingCard && cardShownFor != Level && HasLoadingCard(Level);
  engine().scenes().LoadScene(card ? kLoadingScene : kGameScene);
}

void GameManager::BloodParticle(glm::vec3 position) {
  scene().Instantiate(bloodParticle, position, engine::math::Euler({0.0f, 180.0f, 0.0f}));
}

void GameManager::GasCanParticle(glm::vec3 position) {
  scene().Instantiate(gasCanParticle, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void GameManager::UpgradePs() {
  scene().Instantiate(UpgradeParticle);
}

void GameManager::ResetForTests() {
  gameState = GameState::Start;
  cardShownFor = 0;
  playOnLoad = false;
  awaitingFirstState_ = false;
  // Takes the values from the defaults instead of reading the store, so what an earlier test saved
  // does not come back through these fields.
  for (const PersistedCopy& copy : kPersistedCopies) {
    if (copy.whole) *copy.whole = StoredDefault<int>(copy.key);
    if (copy.number) *copy.number = StoredDefault<float>(copy.key);
  }
  Singleton<GameManager>::ResetForTests();
}

}  // namespace game
