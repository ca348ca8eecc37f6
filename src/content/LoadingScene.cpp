// Loading screen: night background, the game's name, and the loading bar that SceneLoader fills.
#include "content/LoadingScene.h"

#include "content/UiWidgets.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/ui/SceneLoader.h"

namespace content {

void BuildLoadingScene(engine::Scene& scene) {
  using namespace ui;
  constexpr glm::vec2 kCentre{0.5f, 0.5f};
  engine::GameObject& canvas = engine::CreateCanvas(scene, "LoadingCanvas");
  canvas.GetComponent<engine::Canvas>()->SetReferenceResolution({1080.0f, 1920.0f});
  auto& group = canvas.AddComponent<engine::CanvasGroup>();
  engine::Transform& root = canvas.transform();

  AddImage(Fill(scene, "Background", root), "", kNight);
  AddText(Rect(scene, "Horde", root, {kCentre, kCentre, {0.0f, 260.0f}, {1000.0f, 170.0f}}), "<b>HORDE</b>",
          160, kGold);
  AddText(Rect(scene, "Highway", root, {kCentre, kCentre, {0.0f, 120.0f}, {1000.0f, 130.0f}}),
          "<b>HIGHWAY</b>", 116, kWhite);

  engine::GameObject& bar =
      Rect(scene, "LoadingBar", root, {kCentre, kCentre, {0.0f, -260.0f}, {760.0f, 56.0f}});
  AddImage(bar, "rounded", kCard);
  engine::Image& fill = AddImage(Fill(scene, "Fill", bar.transform(), 8.0f), "rounded", kGreen);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  fill.SetFillOrigin(engine::FillOrigin::Left);
  fill.SetFillAmount(0.0f);
  AddText(Rect(scene, "Loading", root, {kCentre, kCentre, {0.0f, -350.0f}, {760.0f, 80.0f}}), "Loading...",
          48, kMuted);

  auto& loader = scene.CreateObject("SceneLoader").AddComponent<game::SceneLoader>();
  loader.canvasGroup = &group;
  loader.loadingSlider = &fill;
}

}  // namespace content
