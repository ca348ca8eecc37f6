// The bot's drags: the car goes where the bot steers it, whatever the phase of the physics steps
// when a drag begins, and it never stays at the road's edge.
#include <gtest/gtest.h>

#include <variant>

#include "app/balance/upgrade_states.h"
#include "app/run/bot.h"
#include "game/core/GameManager.h"
#include "game/vehicle/CarController.h"
#include "support/run_fixture.h"

namespace {

class BotDragTest : public test::RunFixture {
 protected:
  /// Every upgrade bought, the first car driven, at `level`.
  void StoreEverythingAt(int level) {
    for (const auto& [key, value] : app::EverythingBought()) {
      if (const int* whole = std::get_if<int>(&value)) prefs.SetInt(key, *whole);
      if (const float* number = std::get_if<float>(&value)) prefs.SetFloat(key, *number);
    }
    prefs.SetInt("Vehicle", 0);
    prefs.SetInt("Level", level);
  }

  struct Drive {
    int frames = 0;  // of play
    int atEdge = 0;  // of which the car stood at the road's edge
    app::RunSummary summary;
  };
  Drive Watch(app::BotKind bot, uint32_t seed) {
    Drive drive;
    drive.summary = Run(bot, seed, [&](engine::Engine&, int) {
      if (!game::GameManager::IsPlaying()) return;
      const auto& car = game::CarController::Instance();
      const float x = car.transform().position().x;
      ++drive.frames;
      if (x <= car.restraint[0] + 0.01f || x >= car.restraint[1] - 0.01f) ++drive.atEdge;
    });
    return drive;
  }
};

}  // namespace

// The first run after the boot of these levels (each shows a loading card first) begins its first
// drag in a frame without a physics step: the car took the moved finger as the drag's start, went
// to the edge, and the bot lifted its finger there again at every fresh drag.
TEST_F(BotDragTest, TheCarGoesWhereTheBotSteersItFromTheFirstDrag) {
  for (int level : {12, 14, 17, 22, 36})
    for (app::BotKind bot : {app::BotKind::Steer, app::BotKind::Person}) {
      SCOPED_TRACE(testing::Message()
                   << "level " << level << (bot == app::BotKind::Steer ? ", steer" : ", person"));
      StoreEverythingAt(level);
      const Drive drive = Watch(bot, 1);
      ASSERT_GT(drive.frames, 300) << drive.summary.ToLine();
      EXPECT_LT(drive.atEdge, drive.frames / 50) << drive.summary.ToLine();
    }
}
