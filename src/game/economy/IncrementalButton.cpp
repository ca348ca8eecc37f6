// Upgrade buttons: the price rule, the purchase, the level display and the affordability test.
// A purchase charges exactly the price it shows.
#include "game/economy/IncrementalButton.h"

#include <algorithm>
#include <string>

#include "engine/locale/translate.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/AData.h"
#include "game/core/GameManager.h"
#include "game/core/PrefsCatalog.h"
#include "game/economy/EconomyTuning.h"
#include "game/util/A.h"

namespace game {

using engine::locale::Format;
using engine::locale::Tr;

namespace {

/// `value` held within the range the store takes for `key`: a purchase made from an edge value
/// would otherwise store a value that the next start refuses, and what was bought would be lost.
float WithinStoredRange(Data key, float value) {
  const PrefKey* entry = FindPrefKey(std::string(DataKey(key)));
  if (!entry) return value;
  return std::clamp(value, static_cast<float>(entry->min), static_cast<float>(entry->max));
}

}  // namespace

// Level -1 comes out as startPrice by either branch, since the added part is then zero. With
// startPrice 100 and addPrice 50, levels -1, 0 and 1 cost 100, 150 and 200.
int IncrementalButton::PriceAt(int level) const {
  return level < 0 ? startPrice : startPrice + addPrice * (level + 1);
}

void IncrementalButton::OnEnable() {
  // The start-up shows the stored level; Start runs it again, to the same result.
  StartUp();
  if (button) ShowAffordable();
}

void IncrementalButton::Start() {
  StartUp();
}

void IncrementalButton::StartUp() {
  GM = &GameManager::Instance();
  button = GetComponent<engine::Button>();
  Fill();
  ShowPrice();
  if (particle) particle->SetActive(false);
}

void IncrementalButton::ShowPrice() {
  cost_ = PriceAt(idx);
  if (priceTxt) priceTxt->SetText(A::AbbreviateNumber(static_cast<float>(cost_)));
  const bool top = idx >= maxIdx_;
  if (priceShown) priceShown->SetActive(!top);
  if (maxShown) maxShown->SetActive(top);
}

// Against the total that the running counts head for: right after a purchase the shown total is
// still counting down, and a second purchase must not be paid from coins already spent.
bool IncrementalButton::CanBuy() const {
  return idx < maxIdx_ && GM && GM->CoinGoal() >= cost_;
}

bool IncrementalButton::OnClick() {
  if (!CanBuy()) return false;
  // Charged before ShowPrice below overwrites cost_ with the price of the next step.
  GM->UpdateCoin(-cost_);
  if (particle) particle->SetActive(true);
  GM->UpgradePs();
  if (idx < maxIdx_) idx += 1;
  Fill();
  ShowPrice();
  return true;
}

void IncrementalButton::Fill() {
  if (idx < 0) return;
  FillStage();
  ActiveItem();
  if (lvl) lvl->SetText(idx >= maxIdx_ ? Tr("LVL MAX") : Format(Tr("LVL %d"), {std::to_string(idx + 2)}));
}

void IncrementalButton::FillStage() {
  if (!stage) return;
  engine::Transform& markers = stage->transform();
  // Markers are switched on and not off again, which suits an idx that only rises.
  for (int j = 0; j <= idx && j < static_cast<int>(markers.childCount()); ++j) {
    engine::Transform& marker = markers.GetChild(static_cast<size_t>(j));
    if (marker.childCount() > 0) marker.GetChild(0).gameObject().SetActive(true);
  }
}

void IncrementalButton::ActiveItem() {
  if (!item) return;
  engine::Transform& objects = item->transform();
  // Clearing every child first leaves one set visible, or none when idx lies past the last child.
  for (size_t j = 0; j < objects.childCount(); ++j) objects.GetChild(j).gameObject().SetActive(false);
  if (idx < static_cast<int>(objects.childCount()))
    objects.GetChild(static_cast<size_t>(idx)).gameObject().SetActive(true);
}

void IncrementalButton::Update() {
  if (!GameManager::IsStart() || !button) return;
  if (CanBuy() != button->interactable()) ShowAffordable();
}

void IncrementalButton::ShowAffordable() {
  const bool canBuy = CanBuy();
  button->SetInteractable(canBuy);
  if (engine::Image* face = button->image()) face->SetSprite(canBuy ? enableBtn : disableBtn);
  if (affordableBadge) affordableBadge->SetActive(canBuy);
}

void FuelTankButton::StartUp() {
  maxIdx_ = tuning::kFuelTank.topLevel;
  idx = GameManager::FuelTankIdx;
  IncrementalButton::StartUp();
}

void FuelTankButton::Click() {
  if (!OnClick()) return;
  A::SetData(Data::FuelTankIdx, idx);
  GameManager::FuelSpeed =
      WithinStoredRange(Data::FuelSpeed, GameManager::FuelSpeed + tuning::kFuelSpeedStep);
  A::SetData(Data::FuelSpeed, GameManager::FuelSpeed);
}

void GunButton::StartUp() {
  maxIdx_ = tuning::kGun.topLevel;
  idx = GameManager::GunIdx;
  IncrementalButton::StartUp();
}

void GunButton::Click() {
  if (!OnClick()) return;
  A::SetData(Data::GunIdx, idx);
}

void ArmorButton::StartUp() {
  maxIdx_ = tuning::kArmor.topLevel;
  idx = GameManager::ArmorIdx;
  IncrementalButton::StartUp();
}

void ArmorButton::Click() {
  if (!OnClick()) return;
  GameManager::ArmorZombie =
      WithinStoredRange(Data::ArmorZombie, GameManager::ArmorZombie + tuning::kArmorZombieStep);
  GameManager::ArmorObstacle =
      WithinStoredRange(Data::ArmorObstacle, GameManager::ArmorObstacle + tuning::kArmorObstacleStep);
  A::SetData(Data::ArmorIdx, idx);
  A::SetData(Data::ArmorZombie, GameManager::ArmorZombie);
  A::SetData(Data::ArmorObstacle, GameManager::ArmorObstacle);
}

void TransmissionButton::StartUp() {
  maxIdx_ = tuning::kTransmission.topLevel;
  idx = GameManager::TransmissionIdx;
  IncrementalButton::StartUp();
}

void TransmissionButton::Click() {
  if (!OnClick()) return;
  GM->CarSpeed = WithinStoredRange(Data::CarSpeed, GM->CarSpeed + tuning::kCarSpeedStep);
  A::SetData(Data::CarSpeed, GM->CarSpeed);
  A::SetData(Data::TransmissionIdx, idx);
}

}  // namespace game
