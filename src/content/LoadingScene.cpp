// Loading screen: night sky, the game's name, and the loading bar that SceneLoader fills.
#include "content/LoadingScene.h"

#include "content/LoadingCard.h"
#include "content/Skins.h"
#include "content/UiLayout.h"
#include "content/UiWidgets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/core/Languages.h"
#include "game/core/PauseManager.h"
#include "game/core/Settings.h"
#include "game/ui/SceneLoader.h"

namespace content {

namespace {

using namespace ui;
// Lays out the loading screen and wires it to the two components that run it. BuildLoadingScene
// sets the language and text scale, builds the canvas with its title, coin and bar, then gives the
// bar's fill and the canvas group to a SceneLoader. AddCard comes after these because it stores
// handles to them in a LoadingCard. It leaves the card's texts empty and its panel, hint and
// camera off; LoadingCard fills them and switches them on once the levels are read and the level
// brings something new.
constexpr glm::vec2 kMiddle{0.5f, 0.5f};
constexpr glm::vec4 kNightSky{0.05f, 0.06f, 0.11f, 1.0f};

/// The place line, the card of a level that brings something new, and the camera and stand that
/// show a newcomer in the top half of the screen.
void AddCard(engine::Scene& scene, engine::Transform& root, game::SceneLoader& loader,
             engine::GameObject& title, engine::GameObject& coin, engine::GameObject& background) {
  // The component sits on an object of its own, not on the card panel, which is switched off below
  // while the component has yet to fill it.
  engine::GameObject& object = scene.CreateObject("LoadingCard");
  auto& card = object.AddComponent<LoadingCard>();
  card.loader = &loader;
  card.title = &title;
  card.coin = &coin;
  card.background = &background;
  card.placeLine = &AddText(
      Rect(scene, "PlaceLine", root, {kMiddle, kMiddle, {0.0f, -520.0f}, {960.0f, 70.0f}}), "", 44, kGold);

  // Spans 170 to -250 about the middle, over the ribbon and the coin, which LoadingCard::Show
  // hides; the bar's top edge at -288 stays clear of it.
  engine::GameObject& panel = Rect(scene, "Card", root, {kMiddle, kMiddle, {0.0f, -40.0f}, {940.0f, 420.0f}});
  AddSliced(panel, "panel", kCard, kPanelBorder);
  engine::Transform& t = panel.transform();
  card.caption = &AddText(Rect(scene, "Caption", t, {kMiddle, kMiddle, {0.0f, 150.0f}, {860.0f, 56.0f}}), "",
                          44, kOrange);
  card.name =
      &AddText(Rect(scene, "Name", t, {kMiddle, kMiddle, {0.0f, 45.0f}, {860.0f, 130.0f}}), "", 80, kWhite);
  card.blurb = &AddText(Rect(scene, "Blurb", t, {kMiddle, kMiddle, {0.0f, -110.0f}, {860.0f, 110.0f}}), "",
                        42, kMuted);
  panel.SetActive(false);
  card.card = &panel;
  engine::GameObject& hint =
      Rect(scene, "TapHint", root, {kMiddle, kMiddle, {0.0f, -620.0f}, {900.0f, 70.0f}});
  AddText(hint, Tr("Tap to go on"), 44, kWhite);
  hint.SetActive(false);
  card.tapHint = &hint;

  // Must stay at the origin: ShowNewcomer places the camera in world coordinates, while the figure
  // is a child of this stage and turns with it.
  engine::GameObject& stage = scene.CreateObject("Stage");
  card.stage = &stage;
  engine::GameObject& lens = scene.CreateObject("CardCamera");
  auto& camera = lens.AddComponent<engine::Camera>();
  // The distance and tilt in LoadingCard::ShowNewcomer are fixed numbers that go with this angle;
  // changing one alone shifts or resizes the figure on the screen.
  camera.fieldOfView = 50.0f;
  camera.backgroundColor = kNightSky;
  lens.SetActive(false);
  card.camera = &camera;
}

}  // namespace

void BuildLoadingScene(engine::Scene& scene) {
  using namespace ui;
  // Must come before the first Tr below, since each label is translated once, as it is built.
  game::ApplyLanguage(scene.engine().prefs());
  SetTextScale(game::settings::TextScale(scene.engine().prefs()));
  constexpr glm::vec2 kCentre{0.5f, 0.5f};
  PrepareUiSprites();  // the first scene: the sliced sprites need their borders already
  engine::GameObject& canvas = engine::CreateCanvas(scene, "LoadingCanvas");
  canvas.GetComponent<engine::Canvas>()->SetReferenceResolution({1080.0f, 1920.0f});
  auto& group = canvas.AddComponent<engine::CanvasGroup>();
  engine::Transform& root = canvas.transform();

  engine::GameObject& background = Fill(scene, "Background", root);
  AddImage(background, "night", kWhite);
  AddImage(Rect(scene, "Glow", root, {kCentre, kCentre, {0.0f, 200.0f}, {1200.0f, 800.0f}}), "glow",
           {1.0f, 0.8f, 0.35f, 0.25f});
  // One parent for both words, so that the card can hide them with a single SetActive.
  engine::GameObject& title = Rect(scene, "Title", root, {kCentre, kCentre, {0.0f, 0.0f}, {1000.0f, 800.0f}});
  AddShadowedText(
      scene, Rect(scene, "Horde", title.transform(), {kCentre, kCentre, {0.0f, 290.0f}, {1000.0f, 210.0f}}),
      Bold(Tr("HORDE")), 190, kGold);
  engine::GameObject& ribbon =
      Rect(scene, "Ribbon", title.transform(), {kCentre, kCentre, {0.0f, 110.0f}, {760.0f, 150.0f}});
  AddSliced(ribbon, "panel", {0.80f, 0.12f, 0.12f, 1.0f}, kPanelBorder);
  AddShadowedText(scene, FillAcross(scene, "Highway", ribbon.transform(), kPanelBorder * 0.5f),
                  Bold(Tr("HIGHWAY")), 110, kWhite);
  // The coin in the selected skin, scaled up from its native size to 150 units.
  AddSkinManager(scene);
  const glm::vec2 coinSize = SpriteSize("coin", {88.0f, 88.0f});
  engine::GameObject& coin = Rect(scene, "Coin", root, {kCentre, kCentre, {0.0f, -120.0f}, coinSize});
  AddCoinIcon(coin);
  // One factor for every axis keeps the proportions: a sprite 88 wide is scaled by about 1.7.
  coin.transform().SetLocalScale(glm::vec3(150.0f / coinSize.x));

  engine::GameObject& bar =
      Rect(scene, "LoadingBar", root, {kCentre, kCentre, {0.0f, -320.0f}, {760.0f, 64.0f}});
  // An inset of 9 on both sides of the 64-high bar leaves 46, the figure given to AddPill.
  engine::Image& fill = AddPill(Fill(scene, "Fill", bar.transform(), 9.0f), kGreen, 46.0f);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  fill.SetFillOrigin(engine::FillOrigin::Left);
  fill.SetFillAmount(0.0f);
  AddPill(bar, {0.0f, 0.0f, 0.0f, 0.55f}, 64.0f);
  AddText(Rect(scene, "Loading", root, {kCentre, kCentre, {0.0f, -420.0f}, {760.0f, 80.0f}}),
          Tr("Loading..."), 50, kMuted);
  AddText(Rect(scene, "Tip", root, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 160.0f}, {960.0f, 80.0f}}),
          Tr("Tip: every gas can refills a fifth of the tank"), 44, kMuted);

  auto& loader = scene.CreateObject("SceneLoader").AddComponent<game::SceneLoader>();
  loader.canvasGroup = &group;
  loader.loadingSlider = &fill;
  AddCard(scene, root, loader, title, coin, background);
  // Escape quits here too.
  scene.CreateObject("Keys").AddComponent<game::PauseManager>();
}

}  // namespace content
