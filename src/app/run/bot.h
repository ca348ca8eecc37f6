// The headless player: it presses the play control through the UI, then drags the pointer the way
// a player would, towards the gas cans ahead and around the obstacles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/input/input.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

/// Steer drives the best line it sees; Person drives it as a person does, letting a gas can go by
/// now and then (drawn from the shared random generator, so a seed plays the same each time);
/// Idle presses play and lets go.
enum class BotKind { Steer, Person, Idle };

/// Parses "steer", "person" or "idle"; false for anything else.
bool ParseBotKind(const std::string& text, BotKind& kind);

class Bot : public engine::InputSource {
 public:
  Bot(engine::Engine& engine, BotKind kind) : engine_(engine), kind_(kind) {}

  void Sample(uint64_t frame, engine::InputState& state) override;

  /// True once the play control has been pressed and released.
  bool pressedPlay() const { return phase_ >= Phase::Driving; }
  /// For a run whose play control was pressed some other way: drive from now on.
  void StartDriving() { phase_ = Phase::Driving; }

 private:
  enum class Phase { WaitingForHome, ReleasingPlay, Driving };

  void PressPlayWhenShown(engine::InputState& state);
  void Drive(engine::InputState& state);
  /// Where the car should be across the road, from what lies ahead of it.
  float ChooseLane(float carX, float carZ);
  void CollectRoadItems();

  /// A person lets this share of the gas cans go by.
  static constexpr float kMissedCans = 0.2f;
  /// Whether the bot goes for this can; a person decides once per can.
  bool GoesFor(const engine::Handle<engine::GameObject>& can);

  engine::Engine& engine_;
  BotKind kind_;
  Phase phase_ = Phase::WaitingForHome;
  glm::vec2 playPoint_{0.0f};
  // The drag in progress: where the finger went down and where the car stood then.
  bool dragging_ = false;
  float dragStartPointerX_ = 0.0f;
  float dragStartCarX_ = 0.0f;
  double dragStartedAt_ = 0.0;
  glm::vec2 fingerAt_{0.0f};
  bool collected_ = false;
  int collectedLoad_ = -1;  // the scene load whose road items are collected
  std::vector<engine::Handle<engine::GameObject>> gasCans_;
  std::vector<engine::ObjectId> decided_, missed_;
  std::vector<engine::Handle<engine::GameObject>> obstacles_;
};

}  // namespace app
