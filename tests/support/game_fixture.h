// A headless engine with the game's scenes, a memory store and a throw-away data folder.
#pragma once

#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "engine/core/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/math/random.h"
#include "engine/platform/analytics.h"
#include "engine/platform/audio.h"
#include "engine/platform/data_folder.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/rect_transform.h"
#include "game/core/GameManager.h"
#include "support/temp_folder.h"

namespace test {

class GameFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  GameFixture() {
    engine::DataFolder::SetOverride(folder.Path());
    engine::Random::ResetForTests();
    engine::Analytics::ResetForTests();
    engine::Audio::ResetForTests();
    game::GameManager::ResetForTests();
    engine.SetPrefs(&prefs);
    engine.input().SetSource(&input);
    content::RegisterScenes(engine);
  }
  ~GameFixture() override {
    engine::Audio::ResetForTests();
    engine::DataFolder::ResetForTests();
  }

  /// Loads the game scene and runs the frame that builds it.
  void LoadGame() {
    engine.scenes().LoadScene(content::kGameSceneIndex);
    engine.Frame(kFrame);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }
  game::GameManager& Manager() { return game::GameManager::Instance(); }
  /// A tap at the middle of the object's screen rectangle: down in one frame, up in the next.
  void Tap(const engine::GameObject& object) {
    input.Press(object.GetComponent<engine::RectTransform>()->screenRect().center());
    Frames(1);
    input.Release();
    Frames(1);
  }

  TempFolder folder;
  engine::Preferences prefs;
  engine::ScriptedInput input;
  engine::Engine engine;
};

}  // namespace test
