// Filling the loading screen's card from the level to be played.
#include "content/LoadingCard.h"

#include <algorithm>

#include "content/LevelIntros.h"
#include "content/LevelLibrary.h"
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
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/core/GameManager.h"
#include "game/core/StoredValues.h"
#include "game/levels/Kinds.h"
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
  }
}

void LoadingCard::ShowNewcomer(engine::GameObject& figure, float height, float width) {
  figure.transform().SetLocalPosition(glm::vec3(0.0f));
  if (background) background->SetActive(false);
  if (!camera) return;
  // Level with its middle and looking down a little, far enough back for the whole of it to fill a
  // fifth of the screen's height, two thirds of the way up.
  const float distance = std::max(3.3f * height, 3.2f * width) + 1.0f;
  constexpr float kLookDown = 0.26f;  // tan of 14.6 degrees
  camera->gameObject().SetActive(true);
  camera->transform().SetPosition({0.0f, height * 0.5f, -distance});
  camera->transform().SetRotation(
      engine::math::LookRotation(glm::vec3(0.0f, -kLookDown * distance, distance)));
}

}  // namespace content
