// The level-complete screen: reports the completed level, shows the level's coins, and pays the
// wallet's tally (the chest room's prizes) into the total with a burst of coins and a count before
// the next level loads. After every third level the chest room comes first; leaving it brings the
// card back, so that its prizes are paid out here.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class ChestPanel;
class SpreadCollectable;

class LevelCompletePanel : public engine::Component {
 public:
  static constexpr int kChestRoomEvery = 3;
  static constexpr float kSpreadDelay = 0.2f;
  static constexpr float kCountDelay = 1.5f;
  static constexpr float kCountStep = 0.01f;
  static constexpr float kReplayDelay = 0.4f;
  /// The count shows at most this many single coins.
  static constexpr int kCountedCoins = 25;

  /// The card with the completion message; shown one frame after the panel (or the room) is done.
  engine::Handle<engine::GameObject> levelCompleteText;
  /// The continue control (it carries a Button); shown 1 s later; its press calls Earn.
  engine::Handle<engine::GameObject> replayButton;
  /// The total in plain digits: the new total (the level's coins in) from the first frame, then
  /// the count of the pay-out.
  engine::Handle<engine::Text> totalCoinText;
  /// "+" and the coins collected in the level; written by GameManager::LevelComplete.
  engine::Handle<engine::Text> levelCoinText;
  engine::Handle<SpreadCollectable> spreadCollectable;
  /// The chest room, shown first after every third level.
  engine::Handle<ChestPanel> chestPanel;
  /// The room's winnings about to be paid: shown only when there are some, with "+" and the
  /// amount in bonusText.
  engine::Handle<engine::GameObject> bonus;
  engine::Handle<engine::Text> bonusText;
  /// The stars of this run, lit up to the count earned; the level's best in small ones; and the
  /// words that go with the stars.
  std::array<engine::Handle<engine::Image>, 3> stars;
  std::array<engine::Handle<engine::Image>, 3> bestStars;
  engine::Handle<engine::Text> praise;
  glm::vec4 litStar{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 darkStar{0.22f, 0.25f, 0.34f, 0.9f};

  /// The words for a count of stars.
  static std::string PraiseFor(int stars);
  /// Written by GameManager::LevelComplete: the stars of this run and the level's best.
  void ShowStars(int earned, int best);

  /// Whether the room comes before the card once `completedLevel` is done.
  static bool ChestRoomAfter(int completedLevel);
  bool earned() const { return earned_; }

  /// The continue control's action: pays the tally once, then the next level.
  void Earn();

  void OnEnable() override;
  void Update() override;

 private:
  void Reveal();
  void ChestRoomLeft();
  engine::Sequence SpreadCoins();
  engine::Sequence UpdateCoinText(int coin);
  void Replay();

  bool chestRoomShown_ = false;
  bool earned_ = false;
  bool counting_ = false;
};

}  // namespace game
