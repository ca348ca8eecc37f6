// The page's read-only state as JSON.
#include "app/web/page_state.h"

#include <nlohmann/json.hpp>

#include "content/UiLayout.h"
#include "engine/core/engine.h"
#include "engine/locale/translate.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/GameManager.h"
#include "game/core/PanelManager.h"
#include "game/core/Settings.h"
#include "game/core/StoredValues.h"
#include "game/vehicle/CarController.h"

namespace app {

namespace {

// Gathers the page's view of the game into one JSON object without changing the game. Plain values
// come from the engine, the stored preferences and the game's statics, while the car, panels and
// buttons are looked up in the scene on each call. Whatever the scene lacks is given as null or
// left out. A panel whose handle is dead counts as hidden, and is tested before it is followed.
bool Shown(const engine::Handle<engine::GameObject>& panel) {
  return panel.alive() && panel->activeInHierarchy();
}

}  // namespace

std::string PageStateJson(engine::Engine& engine, const backend::Letterbox& box,
                          const backend::FrameStats& work, PagePictures pictures) {
  using nlohmann::json;
  engine::Scene& scene = engine.scene();
  json state = {{"frame", engine.time().frameCount()},
                {"scene", engine.scenes().activeIndex()},
                {"state", static_cast<int>(game::GameManager::gameState)},
                {"level", game::GameManager::Level},
                {"coins", game::GameManager::Coin},
                {"paused", engine.paused()},
                {"storedLevel", game::ReadStoredInt(engine.prefs(), "Level")},
                {"language", engine::locale::Language()},
                {"reducedMotion", game::settings::ReducedMotion(engine.prefs())},
                {"carX", nullptr}};
  // Without a car carX keeps the null set above, which a reader can tell from a car standing at 0.
  if (const auto* car = scene.FindObjectOfType<game::CarController>())
    state["carX"] = car->transform().position().x;
  json panels = json::object();
  // Without a panel manager the object stays empty, rather than listing each panel as hidden.
  if (const auto* manager = scene.FindObjectOfType<game::PanelManager>()) {
    panels = {{"home", Shown(manager->homePanel)},
              {"hud", Shown(manager->hudPanel)},
              {"levelComplete", Shown(manager->levelCompletePanel)},
              {"gameOver", Shown(manager->gameOverPanel)},
              {"chest", Shown(manager->chestPanel)}};
  }
  state["panels"] = panels;

  const glm::vec2 screen(engine.screen().width, engine.screen().height);
  json buttons = json::object();
  for (const char* name :
       {content::kPlayButtonName, content::kReplayButtonName, content::kContinueButtonName,
        content::kNoThanksButtonName, content::kPauseButtonName, content::kSettingsButtonName}) {
    const engine::GameObject* object = scene.Find(name);
    const auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    const auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    // Only buttons that can be pressed now are listed, so a missing name means there is nothing to
    // click.
    if (!button || !rect || !button->IsInteractable()) continue;
    const glm::vec2 centre = rect->screenRect().center();
    // Scales from screen units to the picture's box, then adds the box's offset. With a box at x
    // 100 and 540 wide, a centre at 270 of 1080 gives 100 + 0.25 * 540 = 235. Screen y grows
    // upwards and canvas y downwards, hence the 1 - : in a box at y 0 and 960 high, a centre at
    // 480 of 1920 gives 0.75 * 960 = 720.
    buttons[name] = {
        {"x", static_cast<float>(box.x) + centre.x / screen.x * static_cast<float>(box.width)},
        {"y", static_cast<float>(box.y) + (1.0f - centre.y / screen.y) * static_cast<float>(box.height)}};
  }
  state["buttons"] = buttons;
  state["work"] = {
      {"frames", work.count()}, {"p50", work.Percentile(50.0f)}, {"p99", work.Percentile(99.0f)}};
  state["pictures"] = {{"drawn", pictures.drawn}, {"shown", pictures.shown}};
  return state.dump();
}

}  // namespace app
