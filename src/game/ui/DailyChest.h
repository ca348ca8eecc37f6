// The daily chest on the home screen: once per calendar day the chest room opens from here, with
// three keys for free and no more to be had. The date of the last chest is stored, and only a
// later date brings the next one, so a clock set back gives no second chest for a claimed date.
// A new player meets it once the first level is done: that one is played as it comes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/locale/translate.h"

namespace engine {
class Preferences;
class Text;
}  // namespace engine

namespace game {

class ChestPanel;
class HomePanel;

class DailyChest : public engine::Component {
 public:
  static constexpr const char* kDateKey = "DailyChestDate";
  static constexpr const char* kTitle = engine::locale::TrMark("DAILY CHEST");
  static constexpr const char* kHint = engine::locale::TrMark("Three free keys, once a day");

  /// Shown while a chest is to be had, on the home screen as it waits.
  engine::Handle<engine::GameObject> button;
  engine::Handle<ChestPanel> room;
  engine::Handle<HomePanel> home;
  /// The room's title (a label and its shadow) and its hint, which the daily chest words anew.
  std::vector<engine::Handle<engine::Text>> roomTitle;
  engine::Handle<engine::Text> roomHint;

  /// A date is known, it is later than the date of the last chest, and the first level is done.
  static bool Available(const engine::Preferences& store);
  /// The button's action: stores today's date and opens the chest room in its place.
  void Open();

  void Update() override;
};

}  // namespace game
