// Filling the loading screen's card from the level to be played.
#include "content/LoadingCard.h"

#include <algorithm>
#include <cmath>

#include "content/LevelIntros.h"
#include "content/LevelLibrary.h"
#include "content/PlaceFigure.h"
#include "content/UiWidgets.h"
#include "content/VehicleTemplates.h"
#include "content/ZombieTemplates.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/locale/translate.h"
#include "engine/math/math.h"
#include "engine/prefs/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/core/GameManager.h"
#include "game/core/StoredValues.h"
#include "game/levels/Kinds.h"
#include "game/levels/Themes.h"
#include "game/ui/PlaceLabel.h"
#include "game/ui/SceneLoader.h"

namespace content {

namespace {

using engine::locale::Format;
using engine::locale::Tr;
using engine::locale::TrC;
using ui::Bold;

// Degrees a second the newcomer turns on its stand.
constexpr float kTurnSpeed = 40.0f;
// Degrees above its middle that a piece of a place is seen from.
constexpr float kPlaceElevation = 28.0f;

}  // namespace

void LoadingCard::Update() {
  if (!filled_ && LevelLibrary::loaded()) {
    filled_ = true;
    Show(game::ReadStoredInt(engine().prefs(), "Level"));
  }
  if (!shown_) return;
  if (stage)
    stage->transform().SetLocalEulerAngles(
        {0.0f, 180.0f + kTurnSpeed * static_cast<float>(time().time()), 0.0f});
  if (loader && loader->held() && input().GetMouseButtonDown(0)) loader->Release();
  if (tapHint) tapHint->SetActive(loader && loader->held());
}

void LoadingCard::Show(int level) {
  const LevelIntro intro = IntroOf(level);
  if (placeLine && !intro.place.empty())
    // TRANSLATORS: the place and the level's number, as in "Maple Suburbs · level 7".
    placeLine->SetText(
        Format(Tr("%1$s \u00b7 level %2$d"), {game::PlaceLabel::Words(intro.place), std::to_string(level)}));
  if (!intro.hasCard() || game::GameManager::cardShownFor == level) return;
  game::GameManager::cardShownFor = level;
  shown_ = true;
  if (card) card->SetActive(true);
  for (auto& hidden : {title, coin})
    if (hidden) hidden->SetActive(false);
  if (loader) loader->HoldFor(kCardSeconds);
  if (intro.newZombie) {
    const game::ZombieKind& kind = *intro.newZombie;
    if (caption) caption->SetText(Bold(Tr("NEW ZOMBIE")));
    if (name) name->SetText(Bold(TrC("kind name", kind.name.c_str())));
    if (blurb) blurb->SetText(TrC("kind blurb", kind.blurb.c_str()));
    const game::ZombieLook look = kind.looks.empty() ? game::ZombieLook{} : kind.looks.front();
    ShowNewcomer(scene().Instantiate(ZombieFigure(kind), &stage->transform()), look.height, look.width);
  } else if (intro.newObstacle) {
    const game::ObstacleKind& kind = *intro.newObstacle;
    if (caption) caption->SetText(Bold(Tr("NEW OBSTACLE")));
    if (name) name->SetText(Bold(TrC("kind name", kind.name.c_str())));
    if (blurb) blurb->SetText(TrC("kind blurb", kind.blurb.c_str()));
    ShowNewcomer(scene().Instantiate(ObstacleTemplate(kind, kind.size), &stage->transform()), kind.size.y,
                 kind.size.x);
  } else {
    if (caption) caption->SetText(Bold(Tr("ENTERING")));
    if (name) name->SetText(Bold(game::PlaceLabel::Words(intro.place)));
    if (blurb) blurb->SetText(Format(Tr("From level %d on"), {std::to_string(level)}));
    if (intro.theme) ShowPlace(*intro.theme);
  }
}

void LoadingCard::OnDestroy() {
  if (lit_) engine().render().environment() = engine::Environment{};
}

void LoadingCard::ShowPlace(const game::Theme& theme) {
  const game::ThemeBook& book = LevelLibrary::data().themes;
  const PlaceFigureSize size = PlaceFigureSizeOf(theme, book);
  // Seen from above, so that the road and what stands beside it show; in the place's own light,
  // without its fog, which would hide the piece at this distance.
  ShowNewcomer(scene().Instantiate(PlaceFigure(theme, book), &stage->transform()), size.height, size.width,
               kPlaceElevation);
  engine::Environment& air = engine().render().environment();
  air.towardLight = theme.lightDirection;
  air.lightColor = glm::vec3(theme.lightColour);
  air.ambient = glm::vec3(theme.ambient);
  air.fogFromBackground = false;
  air.fogStart = 1000.0f;
  air.fogEnd = 2000.0f;
  lit_ = true;
}

void LoadingCard::ShowNewcomer(engine::GameObject& figure, float height, float width, float elevation) {
  figure.transform().SetLocalPosition(glm::vec3(0.0f));
  if (background) background->SetActive(false);
  if (!camera) return;
  // Far enough back for the whole of it to fill a fifth of the screen's height, its middle two
  // thirds of the way up: the camera looks down 14.6 degrees more than it stands above the middle.
  const float distance = std::max(3.3f * height, 3.2f * width) + 1.0f;
  constexpr float kAboveCentre = 14.6f;
  const float above = glm::radians(elevation);
  const float down = glm::radians(elevation + kAboveCentre);
  camera->gameObject().SetActive(true);
  camera->transform().SetPosition(
      {0.0f, height * 0.5f + distance * std::sin(above), -distance * std::cos(above)});
  camera->transform().SetRotation(
      engine::math::LookRotation(glm::vec3(0.0f, -std::sin(down), std::cos(down))));
}

}  // namespace content
