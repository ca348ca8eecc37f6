// The replay file: what is written reads back the same, a cut-off last line leaves the whole
// frames before it, and a damaged or foreign file is refused with the line and the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/replay/replay_file.h"
#include "engine/input/key_names.h"
#include "support/temp_folder.h"

namespace {

// Builds a small recording with the app's own encoders, then parses it whole, cut short or with
// one line replaced. Header and Frames supply the values, Recording joins them into seven lines,
// and WithLine and WithHeader swap one of those lines for a damaged one. The expected errors quote
// line numbers and frame counts, so they depend on the order in which Recording writes its lines.
// The parser works on text in memory; only the last test goes through a path on disk.
app::ReplayHeader Header() {
  app::ReplayHeader header;
  header.program = "0.1.0";
  header.mode = "window";
  header.bot = "";
  // Above 2147483647, so the seed survives only if it is kept unsigned or wider than 32 bits on
  // the way out and back.
  header.seed = 4000000000u;
  header.level = 3;
  header.screenWidth = 1080;
  header.screenHeight = 1920;
  // One value of each stored type: whole number, float and text. The quotes inside the name have
  // to be escaped in the JSON and come back unescaped.
  header.prefs = {{"Coin", 250}, {"FuelSpeed", 0.08f}, {"Name", std::string("Ann \"A\"")}};
  return header;
}

// Input that is not set here keeps its defaults: no keys, no buttons, focus kept.
app::ReplayFrame Frame(float dt, glm::vec2 pointer) {
  app::ReplayFrame frame;
  frame.dt = dt;
  frame.input.pointerPosition = pointer;
  return frame;
}

/// Four frames with every kind of input: pointer down and up, a virtual finger, a lost focus, keys
/// held and pressed, odd durations.
std::vector<app::ReplayFrame> Frames() {
  // Pressed and held are separate flags, so the frame in which the pointer goes down sets both.
  app::ReplayFrame pressed = Frame(1.0f / 60.0f, {540.5f, 672.25f});
  pressed.input.pointerHeld = pressed.input.pointerPressed = true;
  pressed.input.keysHeld[static_cast<size_t>(engine::Key::Left)] = true;
  app::ReplayFrame released = Frame(0.0171234f, {0.1f, -3.0f});
  released.input.pointerReleased = true;
  released.input.pointerVirtual = true;
  released.input.focusLost = true;
  released.input.keysPressed[static_cast<size_t>(engine::Key::R)] = true;
  released.input.keysPressed[static_cast<size_t>(engine::Key::Digit4)] = true;
  // The last frame has a long duration, still within the accepted 0 to 1, and a pointer far
  // outside the 1080 x 1920 screen: positions are not clamped to the screen.
  return {Frame(1.0f / 60.0f, {0.0f, 0.0f}), pressed, released, Frame(1.0f / 3.0f, {1e5f, 7.0f})};
}

// The fields are filled by position, and the round-trip test spells the same values again, so
// change both together. The long fractions show any digits lost in writing.
const app::ReplaySummary kSummary{"Completed", 2, 3, 250, 50, 5, 0.60668135f, 13.750000717118382, 4};

/// The four frames with a check after the second, and the end.
std::string Recording() {
  // Line by line: 1 the header, 2 and 3 frames 1 and 2, 4 the check, 5 and 6 frames 3 and 4, 7 the
  // end. A frame's number is therefore one less than its line up to the check, and two less after
  // it.
  const std::vector<app::ReplayFrame> frames = Frames();
  return app::EncodeHeader(Header()) + app::EncodeFrame(1, frames[0]) + app::EncodeFrame(2, frames[1]) +
         app::EncodeCheck({2, 0x0123456789abcdefull}) + app::EncodeFrame(3, frames[2]) +
         app::EncodeFrame(4, frames[3]) + app::EncodeEnd({4, 0xfedcba9876543210ull, kSummary});
}

// Floats are compared exactly, with no tolerance. A field added to InputState must be added here
// too, or the round trip will not notice its loss.
bool SameInput(const engine::InputState& a, const engine::InputState& b) {
  return a.pointerHeld == b.pointerHeld && a.pointerPressed == b.pointerPressed &&
         a.pointerReleased == b.pointerReleased && a.pointerPosition == b.pointerPosition &&
         a.pointerVirtual == b.pointerVirtual && a.focusLost == b.focusLost && a.keysHeld == b.keysHeld &&
         a.keysPressed == b.keysPressed;
}

/// The recording with line `number` (1 = the header) replaced by `line`.
std::string WithLine(size_t number, const std::string& line) {
  const std::string text = Recording();
  size_t start = 0;
  for (size_t i = 1; i < number; ++i) start = text.find('\n', start) + 1;
  const size_t end = text.find('\n', start);
  // The tail begins with the old line's newline, so `line` must come without one.
  return text.substr(0, start) + line + text.substr(end);
}

/// The recording with a header of level `level` whose stored values are `entries` (JSON members).
std::string WithHeader(const std::string& level, const std::string& entries) {
  // Both arguments are pasted in as raw JSON, which lets a case give values that the encoder's
  // typed header could not express. The rest of the header is valid, so an error can only come
  // from those two.
  return WithLine(
      1,
      "{\"replay\":\"horde-highway\",\"version\":1,\"program\":\"x\",\"mode\":\"window\",\"bot\":\"\","
      "\"seed\":1,\"level\":" +
          level + ",\"screen\":[1080,1920],\"prefs\":{\"version\":1,\"entries\":{" + entries + "}}}");
}

}  // namespace

TEST(ReplayFileTest, WhatIsWrittenReadsBackTheSame) {
  std::string error;
  const auto replay = app::ParseReplay(Recording(), &error);
  // An ASSERT, because the lines below dereference the result.
  ASSERT_TRUE(replay) << error;
  const app::ReplayHeader expected = Header();
  EXPECT_EQ(replay->header.program, expected.program);
  EXPECT_EQ(replay->header.mode, "window");
  EXPECT_EQ(replay->header.bot, "");
  EXPECT_EQ(replay->header.seed, expected.seed);
  EXPECT_EQ(replay->header.level, 3);
  EXPECT_EQ(replay->header.screenWidth, 1080);
  EXPECT_EQ(replay->header.screenHeight, 1920);
  EXPECT_EQ(replay->header.prefs, expected.prefs);

  const std::vector<app::ReplayFrame> frames = Frames();
  ASSERT_EQ(replay->frames.size(), frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(replay->frames[i].dt, frames[i].dt) << "durations come back to the bit, frame " << i + 1;
    EXPECT_TRUE(SameInput(replay->frames[i].input, frames[i].input)) << "frame " << i + 1;
  }

  ASSERT_EQ(replay->checks.size(), 1u);
  EXPECT_EQ(replay->checks[0].frame, 2u);
  EXPECT_EQ(replay->checks[0].hash, 0x0123456789abcdefull);
  ASSERT_TRUE(replay->end);
  EXPECT_EQ(replay->end->hash, 0xfedcba9876543210ull);
  EXPECT_EQ(replay->end->summary,
            (app::ReplaySummary{"Completed", 2, 3, 250, 50, 5, 0.60668135f, 13.750000717118382, 4}));
  EXPECT_FALSE(replay->cutOff);
}

TEST(ReplayFileTest, EveryKeyHasANameThatReadsBack) {
  // Walks every value below Key::Count, so a key added to the enum without a name of its own that
  // reads back fails here.
  for (size_t i = 0; i < static_cast<size_t>(engine::Key::Count); ++i) {
    const auto key = static_cast<engine::Key>(i);
    EXPECT_EQ(engine::KeyFromName(engine::KeyName(key)), key) << engine::KeyName(key);
  }
  EXPECT_FALSE(engine::KeyFromName("Pause"));
}

TEST(ReplayFileTest, ACutOffLastLineLeavesTheWholeFramesBeforeIt) {
  // The offset where frame 3's line starts, found by its opening characters, so it relies on `f`
  // being written first.
  const std::string text = Recording();
  // In the middle of frame 3's line, as a crash in the middle of a write leaves it.
  const size_t third = text.find("{\"f\":3");
  std::string error;
  // Keeps 12 characters of the line: the 6 that were searched for and 6 more, with no closing
  // brace and no newline.
  const auto replay = app::ParseReplay(text.substr(0, third + 12), &error);
  ASSERT_TRUE(replay) << error;
  EXPECT_TRUE(replay->cutOff);
  // Frames 1 and 2 and the check between frames 2 and 3 are whole lines and stay; the fragment
  // adds no frame, and it is not an error.
  EXPECT_EQ(replay->frames.size(), 2u);
  EXPECT_EQ(replay->checks.size(), 1u);
  EXPECT_FALSE(replay->end);

  // Cut at a line's end there is nothing cut off, only no end.
  const auto whole = app::ParseReplay(text.substr(0, third), &error);
  ASSERT_TRUE(whole) << error;
  // `cutOff` speaks only of a partial line. A recording that stopped between lines shows it by the
  // missing `end` alone.
  EXPECT_FALSE(whole->cutOff);
  EXPECT_FALSE(whole->end);
}

TEST(ReplayFileTest, ADamagedOrForeignFileIsRefusedWithTheLineAndTheField) {
  const struct {
    const char* what;
    std::string text;
    const char* error;
  } cases[] = {
      {"empty", "", "is empty"},
      {"not JSON", "garbage\n", "line 1: column 1: not valid JSON"},
      {"another program's file", "{\"replay\":\"other\",\"version\":1}\n",
       "line 1: not a Horde Highway replay"},
      {"a newer format", "{\"replay\":\"horde-highway\",\"version\":2}\n",
       "line 1: a replay of format version 2; this program reads version 1"},
      {"no screen",
       WithLine(1,
                "{\"replay\":\"horde-highway\",\"version\":1,\"program\":\"x\",\"mode\":\"window\","
                "\"bot\":\"\",\"seed\":1,\"level\":1,\"prefs\":{}}"),
       "line 1: screen: must be [width, height]"},
      {"a bad stored value", WithHeader("1", R"("Coin":{"type":"int","value":"lots"})"), "line 1: prefs: "},
      // The store's ranges hold for a replay's stored values too.
      {"a stored level past the last", WithHeader("1", R"("Level":{"type":"int","value":2147483647})"),
       "line 1: prefs: Level holds 2147483647, but takes a whole number from 1 to 1000000"},
      {"a car speed that is not a number", WithHeader("1", R"("CarSpeed":{"type":"float","value":"nan"})"),
       "line 1: prefs: CarSpeed holds nan, but takes a number from 1 to 60"},
      {"an upgrade level of another type", WithHeader("1", R"("GunIdx":{"type":"float","value":1})"),
       "line 1: prefs: GunIdx holds the number 1, but takes a whole number from -1 to 1"},
      {"an upgrade level past the last", WithHeader("1", R"("GunIdx":{"type":"int","value":2147483647})"),
       "line 1: prefs: GunIdx holds 2147483647, but takes a whole number from -1 to 1"},
      {"a header level past the last", WithHeader("2147483647", ""),
       "line 1: level: must be a whole number from 1 to 1000000"},
      {"a frame skipped", WithLine(3, "{\"f\":7,\"dt\":0.01,\"x\":0,\"y\":0}"),
       "line 3: f: frame 7 where 2 was due"},
      {"a duration out of range", WithLine(2, "{\"f\":1,\"dt\":-0.5,\"x\":0,\"y\":0}"),
       "line 2: dt: must be a number from 0 to 1"},
      {"no pointer", WithLine(2, "{\"f\":1,\"dt\":0.01,\"x\":0}"), "line 2: y: must be a number"},
      {"a flag that is not one", WithLine(2, "{\"f\":1,\"dt\":0.01,\"x\":0,\"y\":0,\"held\":1}"),
       "line 2: held: must be true or false"},
      {"an unknown key", WithLine(2, "{\"f\":1,\"dt\":0.01,\"x\":0,\"y\":0,\"keys_held\":[\"F13\"]}"),
       "line 2: keys_held: \"F13\" is not a key"},
      {"a check of a frame to come", WithLine(4, "{\"check\":9,\"hash\":\"0123456789abcdef\"}"),
       "line 4: check: must be a whole number from 0 to 2"},
      {"a short hash", WithLine(4, "{\"check\":2,\"hash\":\"12ab\"}"),
       "line 4: hash: must be 16 hexadecimal digits"},
      {"an end that miscounts", WithLine(7, "{\"end\":3,\"hash\":\"0123456789abcdef\",\"summary\":{}}"),
       "line 7: end: says 3 frames, the recording has 4"},
      {"an end without its summary", WithLine(7, "{\"end\":4,\"hash\":\"0123456789abcdef\"}"),
       "line 7: summary: must be an object"},
      {"a line of no kind", WithLine(3, "{\"g\":1}"), "line 3: neither a frame, a check nor the end"},
      {"a line after the end", Recording() + app::EncodeCheck({4, 1}), "line 8: a line after the end"},
      {"nested too deeply", WithLine(3, std::string(40, '[') + std::string(40, ']')), "line 3: "},
      {"a list, not an object", WithLine(3, "[1,2]"), "line 3: not a JSON object"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(app::ParseReplay(c.text, &error)) << c.what;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << ": " << error;
  }
  std::string error;
  // The counterpart of the refused cases: the upper limits named in their errors, 1000000 for
  // Level and the header's level and 60 for CarSpeed, are themselves accepted.
  EXPECT_TRUE(app::ParseReplay(WithHeader("1000000", R"("Level":{"type":"int","value":1000000},)"
                                                     R"("CarSpeed":{"type":"float","value":60},)"
                                                     R"("FuelSpeed":{"type":"float","value":0.01})"),
                               &error))
      << "values at the ends of their ranges play: " << error;
}

TEST(ReplayFileTest, AFileThatCannotBeReadIsNamed) {
  test::TempFolder folder;
  std::string error;
  EXPECT_FALSE(app::ReadReplayFile(folder.Path() / "none.hhr", &error));
  EXPECT_EQ(error, (folder.Path() / "none.hhr").string() + ": no such file");
  // A folder exists but is not a file that can be read. The reason may vary, so only the path in
  // front of it is checked.
  EXPECT_FALSE(app::ReadReplayFile(folder.Path(), &error));
  EXPECT_EQ(error.rfind(folder.Path().string() + ": ", 0), 0u) << error;
}
