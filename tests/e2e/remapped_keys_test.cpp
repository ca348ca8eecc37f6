// A remapped steering key steers the car the same whichever way the window's input reaches the
// engine: straight, under the bot (play --bot), through the replay recorder (play --record) or
// both; and the recorded drive plays back identically.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/run/person_over_bot.h"
#include "engine/input/event_input.h"
#include "engine/input/scripted_input.h"
#include "engine/math/random.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/KeyBindings.h"
#include "game/vehicle/CarController.h"
#include "support/replay_support.h"
#include "support/run_fixture.h"

namespace {

using engine::Key;
using game::GameManager;

// Drives the same short scripted run through four chains of input wrappers and compares the car's
// position across the road bit for bit. DriveRight builds a fresh engine over the fixture's shared
// prefs, chooses the chain, presses play, steers with D and returns where the car was before and
// after. The unwrapped drive is the reference for the other three. Exact comparison works because
// each drive starts from the same seed and uses the same fixed frame time. The recorded drives
// share one file name, so each must be played back before the next one starts.
constexpr float kFrame = 1.0f / 60.0f;

enum class Path { Straight, UnderTheBot, Recorded, RecordedUnderTheBot };

struct Drive {
  bool played = false;
  float startX = 0.0f;  // the car across the road when the key went down
  float endX = 0.0f;    // and a while after it was let go
};

class RemappedKeysTest : public test::RunFixture {
 protected:
  // The binding is written to the fixture's prefs once, before any drive, and both kinds of engine
  // built in DriveRight are given those prefs.
  RemappedKeysTest() { game::Bind(prefs, game::Action::SteerRight, false, Key::D); }

  /// Presses the play control with the person's pointer, then holds D for a second.
  Drive DriveRight(Path path) {
    const bool recorded = path == Path::Recorded || path == Path::RecordedUnderTheBot;
    const bool underTheBot = path == Path::UnderTheBot || path == Path::RecordedUnderTheBot;
    test::FreshStart();
    // Seeding again for each drive gives them all the same random sequence; without it the exact
    // comparisons of positions would not be fair.
    engine::Random::Seed(1);
    std::optional<test::RecordingEngine> recording;
    std::unique_ptr<engine::Engine> plain;
    if (recorded) {
      recording.emplace(prefs, replayFile(), "window");
    } else {
      plain = std::make_unique<engine::Engine>();
      plain->SetPrefs(&prefs);
      content::RegisterScenes(*plain);
    }
    // Exactly one of the two holders is filled, so from here on the drive need not know which kind
    // of engine it runs.
    engine::Engine& engine = recorded ? recording->engine : *plain;

    engine::EventInputSource person;  // what the window's events feed
    person.SteerBy(&engine.input());
    person.SetScreen({engine.screen().width, engine.screen().height});
    person.SetFrameTime(kFrame);
    engine::ScriptedInput idleBot;
    app::PersonOverBot withBot(person, idleBot);
    engine::InputSource& input = underTheBot ? static_cast<engine::InputSource&>(withBot) : person;
    // The person is innermost, the bot wrapper goes around it and the recorder is outermost, so
    // the recorder receives the merged input that the engine gets.
    engine.input().SetSource(recorded ? &recording->recorder.Wrap(input) : &input);
    engine.scenes().LoadScene(content::kLoadingSceneIndex);

    Drive drive;
    const auto frames = [&](int count) {
      for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    };
    // Tests the condition before each frame and once more after the last, for at most 600 frames
    // or 10 s, and returns that final answer, which for playButton is the pointer itself.
    const auto until = [&](const auto& done) {
      for (int i = 0; i < 600 && !done(); ++i) engine.Frame(kFrame);
      return done();
    };
    // Gives null until the game is in its start state and the button can be pressed, since the
    // object may exist before it accepts a click.
    const auto playButton = [&]() -> engine::GameObject* {
      engine::GameObject* button = engine.scene().Find("PlayButton");
      const bool ready = GameManager::IsStart() && button && button->GetComponent<engine::Button>() &&
                         button->GetComponent<engine::Button>()->interactable();
      return ready ? button : nullptr;
    };
    if (until(playButton)) {
      const glm::vec2 at = playButton()->GetComponent<engine::RectTransform>()->screenRect().center();
      person.PointerDown(at);
      // One frame between down and up lets the engine see the press and the release in separate
      // frames.
      frames(1);
      person.PointerUp(at);
      drive.played = until([] { return GameManager::IsPlaying(); });
    }
    if (drive.played) {
      const auto carX = [&] {
        return engine.scene().FindObjectOfType<game::CarController>()->transform().position().x;
      };
      frames(30);
      drive.startX = carX();
      person.SetKey(Key::D, true, false);
      // The key is down for 12 frames, which is 0.2 s; the 30 frames after its release are
      // included in endX.
      frames(12);
      person.SetKey(Key::D, false, false);
      frames(30);
      drive.endX = carX();
    }
    if (recorded) {
      // The recording is finished before its error is read and before the test opens the file for
      // playback.
      recording->recorder.Finish();
      EXPECT_EQ(recording->recorder.error(), "");
    }
    // The sources are locals destroyed before the engine, so the engine must let go of its pointer
    // to them first.
    engine.input().SetSource(nullptr);
    return drive;
  }

  std::filesystem::path replayFile() const { return folder.Path() / "remapped.hhr"; }
};

TEST_F(RemappedKeysTest, TheRemappedKeySteersTheSameThroughEveryWrapper) {
  const Drive straight = DriveRight(Path::Straight);
  ASSERT_TRUE(straight.played);
  // Without this the comparisons below would also pass if D did nothing in any of the drives.
  EXPECT_GT(straight.endX - straight.startX, 0.5f) << "D steers right";

  const struct {
    Path path;
    const char* name;
  } cases[] = {{Path::UnderTheBot, "under the bot"},
               {Path::Recorded, "recorded"},
               {Path::RecordedUnderTheBot, "recorded under the bot"}};
  for (const auto& [path, name] : cases) {
    const Drive drive = DriveRight(path);
    ASSERT_TRUE(drive.played) << name;
    EXPECT_EQ(drive.startX, straight.startX) << name;
    EXPECT_EQ(drive.endX, straight.endX) << name << ": the car went as far as without a wrapper";
    if (path == Path::Recorded || path == Path::RecordedUnderTheBot) {
      const app::PlaybackVerdict verdict = test::PlayBack(replayFile());
      EXPECT_TRUE(verdict.identical()) << name << ": " << verdict.Describe();
    }
  }
}

}  // namespace
