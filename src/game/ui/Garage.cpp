// The garage: paging, buying, driving, and the button's face.
#include "game/ui/Garage.h"
#include "game/core/Languages.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/locale/translate.h"
#include "engine/prefs/preferences.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/GameManager.h"
#include "game/presentation/GameSounds.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/VehicleLooks.h"
#include "game/vehicle/Vehicles.h"

namespace game {

using engine::locale::Tr;

namespace {

/// How far a price sits right of the middle of the button, clear of its coin.
constexpr float kPriceShift = 30.0f;
/// The showroom's sway: so far either way, at this many radians a second.
constexpr float kSwayDegrees = 35.0f;
constexpr float kSwayRate = 0.8f;
/// Seconds the sway takes to start or to settle.
constexpr float kSwayEaseSeconds = 0.6f;

}  // namespace

void Garage::Start() {
  // The scene has put the car in the vehicle driven.
  shown_ = garage::Driven(engine().prefs());
  Refresh();
}

void Garage::Update() {
  if (!GameManager::IsStart()) return;
  // The total moves while counts run; the face follows it.
  Refresh();
  // A vehicle the player browses to sways as in a showroom; the one driven settles straight ahead.
  const float dt = time().deltaTime();
  const bool browsing = shown_ != garage::Driven(engine().prefs());
  sway_ = std::clamp(sway_ + (browsing ? dt : -dt) / kSwayEaseSeconds, 0.0f, 1.0f);
  swaySeconds_ = sway_ > 0.0f ? swaySeconds_ + dt : 0.0f;
  if (looks) looks->Turn(kSwayDegrees * sway_ * std::sin(swaySeconds_ * kSwayRate));
}

void Garage::OnDisable() {
  const int driven = garage::Driven(engine().prefs());
  if (looks) looks->Show(driven);
  shown_ = driven;
}

void Garage::Page(int step) {
  if (!GameManager::IsStart()) return;
  shown_ = ((shown_ + step) % kVehicleCount + kVehicleCount) % kVehicleCount;
  if (looks) looks->Show(shown_);
  Refresh();
}

void Garage::Act() {
  if (!GameManager::IsStart()) return;
  engine::Preferences& store = engine().prefs();
  if (garage::Owns(store, shown_)) {
    if (garage::Driven(store) != shown_) DriveShown();
    return;
  }
  GameManager& manager = GameManager::Instance();
  const int price = tuning::kVehiclePrices[static_cast<size_t>(shown_)];
  // Against the total the counts head for, as the upgrades are: coins already spent stay spent.
  if (manager.CoinGoal() < price) return;
  manager.UpdateCoin(-price);
  garage::AddOwned(store, shown_);
  manager.UpgradePs();
  DriveShown();
}

void Garage::DriveShown() {
  garage::Drive(engine().prefs(), shown_);
  CarController::Instance().SetVehicle(kVehicles[static_cast<size_t>(shown_)]);
  PlaySound(Sound::Prize);
  Refresh();
}

void Garage::Refresh() {
  const Vehicle& vehicle = kVehicles[static_cast<size_t>(shown_)];
  if (nameText) nameText->SetText("<b>" + Tr(vehicle.name.data()) + "</b>");
  if (blurbText) blurbText->SetText(Tr(vehicle.blurb.data()));
  const engine::Preferences& store = engine().prefs();
  const bool owned = garage::Owns(store, shown_);
  const bool driven = owned && garage::Driven(store) == shown_;
  const int price = tuning::kVehiclePrices[static_cast<size_t>(shown_)];
  const bool affordable = GameManager::Instance().CoinGoal() >= price;
  if (priceCoin) priceCoin->SetActive(!owned);
  if (actionText) {
    actionText->SetText("<b>" +
                        (driven  ? Tr("DRIVING")
                         : owned ? Tr("DRIVE")
                                 : FormatGrouped(price)) +
                        "</b>");
    // A price makes room for the coin before it.
    if (auto* rect = actionText->rectTransform())
      rect->SetAnchoredPosition({owned ? 0.0f : kPriceShift, 0.0f});
  }
  if (!action) return;
  const bool pressable = !driven && (owned || affordable);
  if (action->IsInteractable() != pressable) action->SetInteractable(pressable);
  if (engine::Image* face = action->image())
    face->SetColor(driven ? drivenColor : owned ? driveColor : affordable ? buyColor : poorColor);
}

}  // namespace game
