// The reward screens: the level-complete card with its pay-out, and the chest room with its nine
// chests, three keys and the prizes they hold. Prize amounts are in the economy's tuning table.
#include <fmt/format.h>

#include <string>

#include "content/Skins.h"
#include "content/UiMotion.h"
#include "content/UiPanels.h"
#include "content/UiWidgets.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/GameManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/EconomyTuning.h"
#include "game/economy/SpreadCollectable.h"
#include "game/economy/UICoin.h"
#include "game/ui/ChestPanel.h"
#include "game/ui/ChestUI.h"
#include "game/ui/LevelCompletePanel.h"
#include "game/ui/LevelLabel.h"
#include "game/ui/PlaceLabel.h"
#include "game/ui/Prize.h"

namespace content::ui {

namespace {

using game::tuning::kBestPrize;
using game::tuning::kNormalPrizeMax;
using game::tuning::kNormalPrizeMin;
// The grid offsets in AddChest are written for three columns and three rows, with index 1 as the
// middle of each, so a change to either count needs those offsets changed too or the chests drift
// off centre.
constexpr int kChestColumns = 3;
constexpr int kChestRows = 3;

/// The chest room's winnings so far, in green under the room's coin total (empty while none).
class WinningsLabel : public engine::Component {
 public:
  // A handle that Update tests before use, so a label that was never set or is already gone is
  // skipped.
  engine::Handle<engine::Text> label;

  // Works the winnings out afresh on each update, so nothing has to announce a change. 40 level
  // coins at a multiplier of 2 read "+80". Without a wallet the sum counts as 0, and 0 or less
  // clears the text instead of showing "+0".
  void Update() override {
    const game::CoinManager* wallet = game::GameManager::Instance().coinManager;
    const int won = wallet ? wallet->LevelCoin() * wallet->Multiplier() : 0;
    if (label) label->SetText(won > 0 ? fmt::format("+{}", won) : "");
  }
};

// The coin is made without a parent, so whatever spawns it has to put it under the interface
// itself.
engine::Prefab SpreadCoinTemplate() {
  return engine::Prefab("SpreadCoin", [](engine::Scene& scene) -> engine::GameObject& {
    engine::GameObject& coin = engine::CreateUiObject(scene, "SpreadCoin", nullptr);
    coin.GetComponent<engine::RectTransform>()->SetSizeDelta(kCoinIconSize);
    AddCoinIcon(coin);
    coin.AddComponent<game::UICoin>();
    return coin;
  });
}

// Adds a ten-unit spawner at the middle of `parent` and returns its component, so that the caller
// can finish it: the target is not set here, and BuildLevelComplete sets its own afterwards.
game::SpreadCollectable& AddSpread(engine::Scene& scene, engine::Transform& parent, int coins,
                                   glm::vec2 range, float startSize) {
  engine::GameObject& spawner = Rect(scene, "Spread", parent, {kCentre, kCentre, {0, 0}, {10, 10}});
  auto& spread = spawner.AddComponent<game::SpreadCollectable>();
  spread.spawnObject = SpreadCoinTemplate();
  // One less than `coins` is stored: 6 becomes 5 and 15 becomes 14. Pass the number wanted in
  // `coins`, at least 1, and don't take one off at the call as well.
  spread.spawnCount = coins - 1;
  // The ranges are whole numbers, so a fraction in `range` is dropped.
  spread.spreadRangeX = static_cast<int>(range.x);
  spread.spreadRangeY = static_cast<int>(range.y);
  spread.startSize = startSize;
  return spread;
}

/// A prize: a glow, a picture and its amount; normal prizes burst into coins when they show.
engine::Prefab PrizeTemplate(game::ChestUI::PrizeType type) {
  // Worked out once and captured by value with `type`, since the builder may run long after this
  // call has returned.
  const bool best = type == game::ChestUI::PrizeType::Best;
  return engine::Prefab(
      best ? "GemPrize" : "CoinPrize", [best, type](engine::Scene& scene) -> engine::GameObject& {
        engine::GameObject& root = engine::CreateUiObject(scene, best ? "GemPrize" : "CoinPrize", nullptr);
        root.GetComponent<engine::RectTransform>()->SetSizeDelta({240.0f, 240.0f});
        engine::Transform& t = root.transform();
        engine::GameObject& glow = Rect(scene, "Glow", t, {kCentre, kCentre, {0, 10}, {330, 330}});
        AddImage(glow, "glow",
                 best ? glm::vec4{0.85f, 0.55f, 1.0f, 0.8f} : glm::vec4{1.0f, 0.85f, 0.3f, 0.55f});
        glow.AddComponent<Breathe>();
        AddImage(Rect(scene, "Picture", t, {kCentre, kCentre, {0, 26}, {best ? 160.0f : 150.0f, 150.0f}}),
                 best ? "gem" : "coins", kWhite);
        auto& prize = root.AddComponent<game::Prize>();
        prize.type = type;
        // Both kinds carry the range, but only the best prize has its amount fixed here, in `coin`
        // and in the text. A normal prize starts with an empty text because its amount is not
        // known while it is being built.
        prize.minRange = kNormalPrizeMin;
        prize.maxRange = kNormalPrizeMax;
        if (best) prize.coin = kBestPrize;
        prize.coinText =
            &AddShadowedText(scene, Rect(scene, "Amount", t, {kCentre, kCentre, {0, -82}, {240, 80}}),
                             best ? std::to_string(kBestPrize) : "", 64, best ? kWhite : kGold);
        // Only the normal prize gets a burst; the best one keeps whatever Prize holds by default
        // in this pointer, so code that uses it must look at the prize's type or at the pointer
        // first.
        if (!best) prize.spreadCollectable = &AddSpread(scene, t, 6, {110.0f, 90.0f}, 0.75f);
        return root;
      });
}

/// A key icon: an animator whose "state" 1 shrinks the key picture (its first child) away.
engine::GameObject& AddKeyIcon(engine::Scene& scene, engine::Transform& row, float x) {
  // The picture is a child of its own so that it can shrink while the key's place in the row stays
  // put. It has to remain the first child, so add anything else after it.
  engine::GameObject& key = Rect(scene, "Key", row, {kCentre, kCentre, {x, 0}, {120, 120}});
  AddImage(Fill(scene, "Picture", key.transform()), "key", kWhite);
  auto& animator = key.AddComponent<engine::Animator>();
  // The parameter is declared before KeyLook is given the animator, and its name has to match the
  // one used to drive the key.
  animator.AddParameter("state", engine::AnimatorParameterType::Int);
  key.AddComponent<KeyLook>().animator = &animator;
  return key;
}

/// A chest button: the closed picture (which takes the taps) and the place where its prize shows.
game::ChestUI& AddChest(engine::Scene& scene, engine::Transform& grid, int index, game::ChestPanel& room) {
  // Indices run left to right and then down. Index 0 gives column 0, row 0 and lands at (-300,
  // 300), the top left; index 5 gives column 2, row 1 and lands at (300, 0). The row is subtracted
  // because y grows upwards.
  const int column = index % kChestColumns, row = index / kChestColumns;
  const glm::vec2 at{(static_cast<float>(column) - 1.0f) * 300.0f, (1.0f - static_cast<float>(row)) * 300.0f};
  engine::GameObject& object =
      Rect(scene, "Chest" + std::to_string(index), grid, {kCentre, kCentre, at, {270, 270}});
  // The closed picture and the prize's container are siblings, so the chest can hide one without
  // touching the other. The button sits on their parent and outlives that change.
  engine::GameObject& closed = Fill(scene, "Closed", object.transform(), 12.0f);
  engine::Image& picture = AddImage(closed, "chest", kWhite, true);
  engine::GameObject& container = Fill(scene, "Prize", object.transform());
  auto& button = object.AddComponent<engine::Button>();
  button.SetTargetGraphic(&picture);
  auto& animator = object.AddComponent<engine::Animator>();
  animator.AddParameter("state", engine::AnimatorParameterType::Int);
  auto& look = object.AddComponent<ChestLook>();
  look.animator = &animator;
  look.picture = &picture;

  auto& chest = object.AddComponent<game::ChestUI>();
  // Both templates are handed over and neither is built yet; the chest looks its prize up by type.
  chest.prizes = {{game::ChestUI::PrizeType::Normal, PrizeTemplate(game::ChestUI::PrizeType::Normal)},
                  {game::ChestUI::PrizeType::Best, PrizeTemplate(game::ChestUI::PrizeType::Best)}};
  chest.animator = &animator;
  chest.container = &container;
  chest.chest = &closed;
  // The tap goes to the room, not to this chest, so the room decides whether it counts. The index
  // must equal the chest's position in `room.chests`. The handle is tested first, in case the room
  // has gone by the time of the tap.
  button.onClick.AddListener([room = engine::Handle<game::ChestPanel>(&room), index] {
    if (room) room->ChooseChest(index);
  });
  return chest;
}

}  // namespace

void BuildLevelComplete(engine::Scene& scene, engine::GameObject& panel, GameUi& ui) {
  AddImage(panel, "", {0.02f, 0.02f, 0.05f, 0.65f}, true);
  engine::GameObject& card = Rect(scene, "Card", panel.transform(), {kCentre, kCentre, {0, 130}, {920, 960}});
  AddSliced(card, "panel", kCard, kPanelBorder);
  engine::GameObject& ribbon = Rect(scene, "Ribbon", card.transform(), {kTop, kCentre, {0, 0}, {900, 170}});
  AddSliced(ribbon, "panel", {0.16f, 0.62f, 0.32f, 1.0f}, kPanelBorder);
  AddShadowedText(
      scene, Rect(scene, "LevelCompleteText", ribbon.transform(), {kCentre, kCentre, {0, 4}, {840, 150}}),
      Bold(Tr("LEVEL COMPLETE")), 80, kWhite);
  engine::Transform& t = card.transform();
  AddText(Rect(scene, "LevelName", t, {kCentre, kCentre, {0, 370}, {840, 50}}), "", 44, kMuted)
      .gameObject()
      .AddComponent<game::LevelLabel>();
  AddText(Rect(scene, "PlaceName", t, {kCentre, kCentre, {0, 315}, {840, 42}}), "", 34, kGold)
      .gameObject()
      .AddComponent<game::PlaceLabel>();
  AddImage(Rect(scene, "Glow", t, {kCentre, kCentre, {0, 205}, {700, 380}}), "glow",
           {1.0f, 0.85f, 0.3f, 0.5f});
  // The component sits on the panel and not on the card, because the card is switched off below
  // and has to be switched on again from outside itself.
  auto& screen = panel.AddComponent<game::LevelCompletePanel>();
  // The stars of this run: dark until earned.
  const struct { float x, y, size; } stars[] = {{-200, 181, 150}, {0, 201, 176}, {200, 181, 150}};
  // Slot 0 is the left star and slot 2 the right one; the middle star is larger and 20 units
  // higher.
  for (size_t i = 0; i < 3; ++i) {
    const auto [x, y, size] = stars[i];
    screen.stars[i] =
        &AddImage(Rect(scene, "Star", t, {kCentre, kCentre, {x, y}, {size, size}}), "star", kWhite);
  }
  screen.praise = &AddText(Rect(scene, "Praise", t, {kCentre, kCentre, {0, 62}, {840, 100}}),
                           Bold(Tr("Great driving!")), 72, kGold);
  // The level's best, in small stars.
  engine::GameObject& best = Rect(scene, "Best", t, {kCentre, kCentre, {0, -22}, {400, 60}});
  AddText(Rect(scene, "Caption", best.transform(), {kLeft, kLeft, {0, 0}, {190, 60}}), Bold(Tr("BEST")), 40,
          kMuted, engine::TextAlignment::MiddleRight);
  // The centres fall at 240, 296 and 352. The first star's left edge is at 215, 25 clear of the
  // caption, which ends at 190, and the last ends at 377, inside the row's 400.
  for (size_t i = 0; i < 3; ++i)
    screen.bestStars[i] =
        &AddImage(Rect(scene, "BestStar", best.transform(),
                       {kLeft, kCentre, {240.0f + 56.0f * static_cast<float>(i), 0}, {50, 50}}),
                  "star", kWhite);

  // The coins collected on the road, already in the total.
  engine::GameObject& collected = Rect(scene, "Collected", t, {kCentre, kCentre, {0, -112}, {520, 110}});
  ShowCoin(Rect(scene, "Coin", collected.transform(), {kLeft, kCentre, {70, 0}, kCoinIconSize}), 96.0f);
  engine::Text& levelCoins =
      AddText(Rect(scene, "LevelCoinText", collected.transform(), {kLeft, kLeft, {140, 0}, {380, 110}}), "+0",
              88, kGold, engine::TextAlignment::MiddleLeft);

  // The total, which the chest winnings fly into.
  engine::GameObject& total = Rect(scene, "Total", t, {kCentre, kCentre, {0, -378}, {520, 120}});
  AddPill(total, {0.03f, 0.05f, 0.12f, 0.75f}, 120.0f);
  engine::GameObject& totalIcon =
      Rect(scene, "TotalIcon", total.transform(), {kLeft, kCentre, {66, 0}, kCoinIconSize});
  ShowCoin(totalIcon, 84.0f);
  AddPulse(totalIcon);
  engine::Text& totalText =
      AddText(Rect(scene, "TotalCoinText", total.transform(), {kLeft, kLeft, {124, 0}, {370, 110}}), "0", 72,
              kWhite, engine::TextAlignment::MiddleCenter);

  // The chest room's winnings, shown only after a visit; the coins burst from here.
  engine::GameObject& bonus = Rect(scene, "Bonus", t, {kCentre, kCentre, {0, -240}, {760, 100}});
  AddText(Rect(scene, "Caption", bonus.transform(), {kLeft, kLeft, {20, 0}, {420, 90}}),
          Bold(Tr("CHEST BONUS")), 50, kMuted, engine::TextAlignment::MiddleLeft);
  engine::Text& bonusText =
      AddText(Rect(scene, "BonusText", bonus.transform(), {kLeft, kLeft, {440, 0}, {300, 100}}), "+0", 76,
              kGreen, engine::TextAlignment::MiddleLeft);
  // The spawner is a child of the bonus row, so the coins start from the row's middle.
  game::SpreadCollectable& spread = AddSpread(scene, bonus.transform(), 15, {300.0f, 90.0f}, 0.9f);
  // The coins fly to the icon of the total, the same object that carries the pulse.
  spread.targetObject = &totalIcon;
  // The row and the card are switched off only once their contents are built; the screen keeps
  // pointers to both, so it can still reach them while they are hidden.
  bonus.SetActive(false);
  card.SetActive(false);

  // A child of the panel, not of the card, so that the button can appear at a different moment
  // from the card.
  engine::GameObject& next =
      Rect(scene, kContinueButtonName, panel.transform(), {kCentre, kCentre, {0, -490}, {620, 210}});
  engine::Button& button = AddButton(scene, next, "button", kGreen, Bold(Tr("CONTINUE")), 90, kWhite);
  button.SetDefaultFocus(true);
  next.SetActive(false);

  // The field names are narrower than what they hold: `levelCompleteText` is the whole card, and
  // `replayButton` is the continue button.
  screen.levelCompleteText = &card;
  screen.replayButton = &next;
  screen.totalCoinText = &totalText;
  screen.levelCoinText = &levelCoins;
  screen.spreadCollectable = &spread;
  screen.bonus = &bonus;
  screen.bonusText = &bonusText;
  ui.levelComplete = &screen;
  button.onClick.AddListener([screen = engine::Handle<game::LevelCompletePanel>(&screen)] {
    if (screen) screen->Earn();
  });
}

void BuildChestRoom(engine::Scene& scene, engine::GameObject& panel, GameUi& ui) {
  engine::Transform& root = panel.transform();
  AddImage(panel, "night", {1.0f, 1.0f, 1.0f, 0.97f}, true);
  AddImage(Rect(scene, "Glow", root, {kCentre, kCentre, {0, 120}, {1300, 1300}}), "glow",
           {1.0f, 0.7f, 0.3f, 0.22f});
  // Added before the chests and keys, because AddChest needs the room for its tap listener and the
  // loops below fill its lists.
  auto& room = panel.AddComponent<game::ChestPanel>();

  CoinCounter counter = AddCoinCounter(scene, root);
  AddPulse(counter.icon->gameObject());
  // Winnings fly to the counter's icon, which also has the pulse.
  room.spreadTarget = &counter.icon->gameObject();
  room.coinText = counter.label;
  engine::GameObject& won = Rect(scene, "Winnings", root, {kTopRight, kTopRight, {-60, -160}, {300, 70}});
  won.AddComponent<WinningsLabel>().label = &AddText(won, "", 56, kGreen, engine::TextAlignment::MiddleRight);

  engine::GameObject& ribbon = Rect(scene, "Ribbon", root, {kTop, kTop, {0, -240}, {900, 150}});
  AddSliced(ribbon, "panel", kOrange, kPanelBorder);
  engine::GameObject& title = FillAcross(scene, "ChestTitle", ribbon.transform(), kPanelBorder * 0.5f);
  // This makes two texts, children named "Shadow" and "Face". Both are collected below, since a
  // new title has to be written to each or the old words would show behind the new ones. The
  // lookup relies on those two names.
  AddShadowedText(scene, title, Bold(Tr("BONUS CHESTS")), 88, kWhite);
  for (const char* part : {"Shadow", "Face"})
    ui.chestRoomTitle.push_back(title.transform().Find(part)->gameObject().GetComponent<engine::Text>());
  ui.chestRoomHint = &AddText(Rect(scene, "Hint", root, {kTop, kTop, {0, -410}, {1000, 70}}),
                              Tr("Each key opens one chest"), 52, kMuted);

  engine::GameObject& grid = Rect(scene, "Chests", root, {kCentre, kCentre, {0, 60}, {900, 900}});
  // Chests are added in index order, which keeps each listener's index equal to its place in the
  // list. At 300 apart and 270 wide they leave gaps of 30 and span 870 of the grid's 900.
  for (int i = 0; i < kChestColumns * kChestRows; ++i)
    room.chests.push_back(&AddChest(scene, grid.transform(), i, room));

  engine::GameObject& keys = Rect(scene, "Keys", root, {kBottom, kCentre, {0, 470}, {480, 140}});
  // Lets the whole row of keys be faded as one.
  keys.AddComponent<engine::CanvasGroup>();
  for (float x : {-140.0f, 0.0f, 140.0f}) room.keys.push_back(&AddKeyIcon(scene, keys.transform(), x));
  room.keysContainer = &keys;

  // Takes the same spot as the row of keys, so it starts hidden; the two are meant to be shown in
  // turn.
  engine::GameObject& extra =
      Rect(scene, kExtraKeysButtonName, root, {kBottom, kCentre, {0, 470}, {640, 200}});
  // The count 3 picks the plural form for the language, and the text "3" then fills the
  // placeholder, giving "+3 KEYS" in English. Both have to change together, and with the number of
  // keys the room hands out.
  engine::Button& extraButton = AddButton(scene, extra, "button", kGold,
                                          Bold(Format(TrN("+%d KEY", "+%d KEYS", 3), {"3"})), 76, kNight);
  // Moves the words right to clear the icon disc, which covers 58 to 182 from the button's left
  // edge. The label must exist first, so this follows AddButton.
  ShiftLabel(extra, 70.0f);
  // The gold key on a dark disc, so that it stands out from the gold face.
  engine::GameObject& disc =
      Rect(scene, "IconDisc", extra.transform(), {kLeft, kCentre, {120, 8}, {124, 124}});
  AddImage(disc, "circle", kNight);
  AddImage(Fill(scene, "Icon", disc.transform(), 12.0f), "key", kWhite);
  extra.SetActive(false);
  room.additionalKeyButton = &extra;

  engine::GameObject& noThanks =
      Rect(scene, kNoThanksButtonName, root, {kBottom, kCentre, {0, 250}, {480, 150}});
  engine::Button& noThanksButton =
      AddButton(scene, noThanks, "button", {0.36f, 0.40f, 0.50f, 1.0f}, Bold(Tr("NO THANKS")), 60, kWhite);
  noThanks.SetActive(false);
  room.noThanksButton = &noThanks;
  // Once the extra keys are used, leaving is no longer turning an offer down.
  for (const char* part : {"Shadow", "Face"})
    if (engine::Transform* text = noThanks.transform().Find("Label")->Find(part))
      room.leaveLabels.push_back(text->gameObject().GetComponent<engine::Text>());

  extraButton.onClick.AddListener([room = engine::Handle<game::ChestPanel>(&room)] {
    if (room) room->AdditionalKeys();
  });
  noThanksButton.onClick.AddListener([room = engine::Handle<game::ChestPanel>(&room)] {
    if (room) room->NoThanks();
  });
  ui.chestRoom = &room;
}

}  // namespace content::ui
