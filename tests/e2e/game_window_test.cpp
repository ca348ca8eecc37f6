// The whole game in a real window on a display (xvfb-run): real mouse clicks (xdotool, or SDL's
// event queue when xdotool is missing) press the buttons, and the pictures of each screen are
// checked against the layout. Skipped without a DISPLAY. The pictures of a failed run are kept in
// build/test-screenshots/ (HORDE_SCREENSHOT_DIR elsewhere; HORDE_KEEP_SCREENSHOTS keeps them all).
#include <gtest/gtest.h>

#if HORDE_HAS_WINDOW

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/run/bot.h"
#include "backend/gl/png_file.h"
#include "backend/sdl/window.h"
#include "content/LevelLibrary.h"
#include "content/LoadingCard.h"
#include "content/Scenes.h"
#include "content/Skins.h"
#include "content/UiLayout.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/locale/translate.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/platform/analytics.h"
#include "engine/platform/data_folder.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/GameManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/IncrementalButton.h"
#include "game/levels/Themes.h"
#include "game/ui/ChestPanel.h"
#include "game/ui/ChestUI.h"
#include "game/ui/Garage.h"
#include "game/vehicle/VehicleLooks.h"
#include "game/vehicle/Vehicles.h"
#include "support/temp_folder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWidth = 540, kHeight = 960;

bool HaveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

/// xdotool clicks unless it is missing or HORDE_TEST_CLICKS=sdl asks for SDL's event queue.
bool UseXdotool() {
  const char* choice = std::getenv("HORDE_TEST_CLICKS");
  if (choice && std::string(choice) == "sdl") return false;
  return std::system("command -v xdotool >/dev/null 2>&1") == 0;
}

std::string ScreenshotDir() {
  if (const char* dir = std::getenv("HORDE_SCREENSHOT_DIR"); dir && *dir) return dir;
  return std::string(HORDE_SOURCE_DIR) + "/build/test-screenshots";
}

struct Rgb {
  int r, g, b;
};

/// A frame read back from the game, top row first; positions are picture pixels from the bottom-left.
struct Picture {
  std::string name;
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;

  Rgb At(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(height - 1 - y, 0, height - 1);
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  size_t DistinctColours() const {
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
      colours.insert(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
    return colours.size();
  }
  /// Share of the pixels that clearly changed from `other`.
  double ChangedShare(const Picture& other) const {
    size_t changed = 0;
    for (size_t i = 0; i + 3 < rgba.size() && i + 3 < other.rgba.size(); i += 4) {
      int most = 0;
      for (size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(rgba[i + c] - other.rgba[i + c]));
      changed += most > 40;
    }
    return static_cast<double>(changed) / static_cast<double>(rgba.size() / 4);
  }
};

/// A rectangle of the picture, in picture pixels from the bottom-left.
struct Box {
  glm::vec2 min{0.0f}, max{0.0f};
  glm::vec2 center() const { return (min + max) * 0.5f; }
  glm::vec2 size() const { return max - min; }
};

/// Where the pixels that pass `match` lie inside `box`: their share of it and their centre.
struct Spread {
  double share = 0.0;
  glm::vec2 centre{0.0f};
};

Spread SpreadOf(const Picture& picture, const Box& box, const std::function<bool(Rgb)>& match) {
  size_t total = 0, hits = 0;
  glm::dvec2 sum(0.0);
  for (int y = static_cast<int>(box.min.y); y < static_cast<int>(box.max.y); ++y)
    for (int x = static_cast<int>(box.min.x); x < static_cast<int>(box.max.x); ++x) {
      ++total;
      if (!match(picture.At(x, y))) continue;
      ++hits;
      sum += glm::dvec2(x + 0.5, y + 0.5);
    }
  Spread spread;
  if (total > 0) spread.share = static_cast<double>(hits) / static_cast<double>(total);
  if (hits > 0) spread.centre = glm::vec2(sum / static_cast<double>(hits));
  return spread;
}

bool Goldish(Rgb c) {
  return c.r > 170 && c.g > 110 && c.b < c.r * 0.6 && c.r >= c.g;
}
bool Whitish(Rgb c) {
  return c.r > 215 && c.g > 215 && c.b > 215;
}
bool Darkish(Rgb c) {
  return c.r < 70 && c.g < 70 && c.b < 90;
}

/// Plays into the real window, with the window's own mouse as input; a bot can take the wheel.
class RealMouseThenBot : public engine::InputSource {
 public:
  RealMouseThenBot(backend::SdlInputSource& mouse, app::Bot& bot) : mouse_(mouse), bot_(bot) {}
  bool botDrives = false;
  void Sample(uint64_t frame, engine::InputState& state) override {
    mouse_.Sample(frame, state);
    if (botDrives) bot_.Sample(frame, state);
  }

 private:
  backend::SdlInputSource& mouse_;
  app::Bot& bot_;
};

class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "no DISPLAY: run under xvfb-run -a -s \"-screen 0 1280x1024x24\"";
    engine::DataFolder::SetOverride(dataFolder.Path());  // never the player's own folder
    engine::Analytics::ResetForTests();
    game::GameManager::ResetForTests();
    content::LevelLibrary::ResetForTests();
    engine::Random::Seed(1);
    engine.SetPrefs(&prefs);
    content::RegisterScenes(engine);
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    options.title = "Horde Highway test " + std::to_string(::getpid());
    std::string error;
    ASSERT_TRUE(window.Open(options, &error)) << error;
    engine.input().SetSource(&input);
    useXdotool = UseXdotool();
    std::printf("clicks through %s\n", useXdotool ? "xdotool" : "SDL's event queue");
  }

  void TearDown() override {
    engine::DataFolder::ResetForTests();
    if (!window.isOpen()) return;
    EXPECT_EQ(log.Count(spdlog::level::err), 0) << "errors were logged";
    if (HasFailure() || std::getenv("HORDE_KEEP_SCREENSHOTS")) {
      for (const Picture& picture : pictures) {
        const std::string path = ScreenshotDir() + "/GameWindowTest." + picture.name + ".png";
        std::string error;
        if (backend::WritePng(path, picture.width, picture.height, picture.rgba, &error))
          std::printf("kept the picture: %s\n", path.c_str());
      }
    }
    engine.input().SetSource(nullptr);
    window.Close();
  }

  void Frame() {
    window.PumpEvents();
    engine.Frame(kFrame);
    ++frames;
  }
  /// Runs on to a whole number of `period` frames after `since`, where the looping animations
  /// (the home screen's arrow goes up and down once a second) stand as they stood then.
  void RunToTheSamePhaseAs(long since, long period = 60) {
    while ((frames - since) % period != 0) Frame();
  }

  /// Runs frames until `done` holds, for at most `seconds` of game time.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
      if (done()) return true;
      if (std::chrono::steady_clock::now() > giveUp) break;
      Frame();
    }
    return done();
  }
  void RunFor(float seconds) {
    RunUntil([] { return false; }, seconds);
  }

  /// The frame as shown in the window, kept under `name`.
  const Picture& Shoot(const std::string& name) {
    window.Present();
    Picture picture;
    picture.name = name;
    EXPECT_TRUE(window.ReadPixels(picture.rgba, picture.width, picture.height));
    pictures.push_back(std::move(picture));
    return pictures.back();
  }

  /// An object's rectangle in picture pixels.
  Box BoxOf(const engine::GameObject& object) {
    const engine::UiRect rect = object.GetComponent<engine::RectTransform>()->screenRect();
    const glm::vec2 scale(static_cast<float>(kWidth) / static_cast<float>(engine.screen().width),
                          static_cast<float>(kHeight) / static_cast<float>(engine.screen().height));
    return {rect.min * scale, rect.max() * scale};
  }

  /// A shown panel's descendant by its path of names, "a/b/c".
  engine::GameObject* Child(const char* panel, const std::string& path) {
    engine::GameObject* root = engine.scene().Find(panel);
    engine::Transform* t = root ? &root->transform() : nullptr;
    for (size_t start = 0; t && start <= path.size();) {
      const size_t slash = std::min(path.find('/', start), path.size());
      t = t->Find(path.substr(start, slash - start));
      start = slash + 1;
    }
    return t ? &t->gameObject() : nullptr;
  }

  /// A left click at the middle of a shown, interactable button, from outside the game.
  void Click(const char* name) {
    engine::GameObject* object = engine.scene().Find(name);
    ASSERT_NE(object, nullptr) << name << " is not shown";
    ASSERT_TRUE(object->GetComponent<engine::Button>()->IsInteractable()) << name;
    ClickAt(BoxOf(*object).center());
  }
  /// A left click at a point of the picture, from outside the game.
  void ClickAt(glm::vec2 point) {
    const int x = static_cast<int>(point.x), y = kHeight - 1 - static_cast<int>(point.y);
    if (useXdotool) {
      const std::string command = "xdotool search --sync --name '^" + options.title +
                                  "$' mousemove --window %1 " + std::to_string(x) + " " + std::to_string(y) +
                                  " click 1";
      // The search walks every window of the display, and fails (BadWindow) when another test's
      // window goes in the middle of it; it fails before it moves or clicks, so it may try again.
      int status = std::system(command.c_str());
      for (int retry = 0; retry < 3 && status != 0; ++retry) status = std::system(command.c_str());
      ASSERT_EQ(status, 0) << command;
    } else {
      SDL_Window* sdlWindow = SDL_GL_GetCurrentWindow();
      for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = SDL_GetWindowID(sdlWindow);
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
      }
    }
  }

  /// A key press and release through SDL's event queue, as the window would get it.
  void PressKey(SDL_Keycode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event event{};
      event.type = type;
      event.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
      event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.key.keysym.sym = key;
      SDL_PushEvent(&event);
    }
  }
  /// The window losing the focus to another window.
  void LoseFocus() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
  }

  void ExpectDiffersFromTheOneBefore(const Picture& picture) {
    ASSERT_GE(pictures.size(), 2u);
    const Picture& before = pictures[pictures.size() - 2];
    EXPECT_GT(picture.ChangedShare(before), 0.05) << picture.name << " looks like " << before.name;
    EXPECT_GT(picture.DistinctColours(), 400u) << picture.name << " is nearly blank";
  }

  /// The label's glyphs: pixels of `match` inside its rectangle, centred on it (within a share of its size).
  void ExpectGlyphsCentredIn(const Picture& picture, const engine::GameObject& label,
                             const std::function<bool(Rgb)>& match, glm::vec2 tolerance, const char* what) {
    const Box box = BoxOf(label);
    const Spread glyphs = SpreadOf(picture, box, match);
    EXPECT_GT(glyphs.share, 0.008) << what << ": no glyphs in its rectangle";
    EXPECT_LT(glyphs.share, 0.7) << what << ": its rectangle is filled, not written on";
    EXPECT_NEAR(glyphs.centre.x, box.center().x, box.size().x * tolerance.x) << what;
    EXPECT_NEAR(glyphs.centre.y, box.center().y, box.size().y * tolerance.y) << what;
  }

  engine::LogCapture log;
  test::TempFolder dataFolder;
  engine::Preferences prefs;
  engine::Engine engine;
  backend::Window window{engine};
  backend::WindowOptions options;
  app::Bot bot{engine, app::BotKind::Steer};
  RealMouseThenBot input{window.input(), bot};
  bool useXdotool = false;
  long frames = 0;
  std::deque<Picture> pictures;  // a deque: Shoot hands out references that later shots keep valid
};

TEST_F(GameWindowTest, ClicksThroughHomePlayLevelCompleteGameOverUpgradesChestRoomAndPayOut) {
  using game::GameManager;
  engine.scenes().LoadScene(content::kLoadingSceneIndex);
  Frame();
  Frame();
  const Picture& loading = Shoot("1-loading");
  EXPECT_GT(loading.DistinctColours(), 100u);
  EXPECT_TRUE(engine.scene().Find("LoadingBar")) << "the first frames show the loading screen";

  // Home: the play button shows after 0.8 s.
  ASSERT_TRUE(RunUntil([&] { return engine.scene().Find(content::kPlayButtonName) != nullptr; }, 5.0f));
  RunFor(0.3f);
  ExpectDiffersFromTheOneBefore(Shoot("2-home"));

  // A real click on play; the fade hands over to the HUD.
  Click(content::kPlayButtonName);
  ASSERT_TRUE(RunUntil([] { return GameManager::IsPlaying(); }, 5.0f)) << "the click on play did not start";
  input.botDrives = true;
  bot.StartDriving();
  RunFor(2.5f);
  const Picture& play = Shoot("3-play");
  ExpectDiffersFromTheOneBefore(play);

  // The HUD's coin counter and level numbers sit where the layout puts them.
  engine::GameObject* coinIcon = Child("HUDPanel", "CoinCounter/CoinIcon");
  engine::GameObject* coinText = Child("HUDPanel", "CoinCounter/CoinText");
  engine::GameObject* current = Child("HUDPanel", "LevelProgress/CurrentLevel/Number");
  engine::GameObject* next = Child("HUDPanel", "LevelProgress/NextLevel/Number");
  ASSERT_TRUE(coinIcon && coinText && current && next);
  const Spread coin = SpreadOf(play, BoxOf(*coinIcon), Goldish);
  EXPECT_GT(coin.share, 0.35) << "the coin icon is gold";
  EXPECT_NEAR(coin.centre.x, BoxOf(*coinIcon).center().x, BoxOf(*coinIcon).size().x * 0.15);
  // The count is left-aligned in its rectangle, so only its height is centred.
  const Spread count = SpreadOf(play, BoxOf(*coinText), Whitish);
  // The box holds the widest total up to 9,999,999, so a short count covers little of it.
  EXPECT_GT(count.share, 0.012) << "the coin count is written in white";
  EXPECT_LT(count.centre.x, BoxOf(*coinText).center().x) << "left-aligned";
  EXPECT_NEAR(count.centre.y, BoxOf(*coinText).center().y, BoxOf(*coinText).size().y * 0.2);
  ExpectGlyphsCentredIn(play, *current, Darkish, {0.2f, 0.2f}, "current level");
  ExpectGlyphsCentredIn(play, *next, Darkish, {0.2f, 0.2f}, "next level");
  const Box outside{BoxOf(*coinIcon).min - glm::vec2(0.0f, 40.0f),
                    BoxOf(*coinIcon).max - glm::vec2(0.0f, 40.0f)};
  EXPECT_LT(SpreadOf(play, outside, Goldish).share, 0.2) << "the gold stays inside the counter";

  // The bot drives to the gate; the level-complete card follows.
  ASSERT_TRUE(RunUntil([] { return GameManager::IsCompleted(); }, 60.0f)) << "level 1 was not finished";
  ASSERT_TRUE(RunUntil([&] { return engine.scene().Find(content::kContinueButtonName) != nullptr; }, 3.0f));
  RunFor(1.0f);
  const Picture& complete = Shoot("4-level-complete");
  ExpectDiffersFromTheOneBefore(complete);
  EXPECT_EQ(prefs.GetInt("Level"), 2) << "the next level is stored";
  const engine::GameObject& continueButton = *engine.scene().Find(content::kContinueButtonName);
  EXPECT_GT(SpreadOf(complete, BoxOf(continueButton), Whitish).share, 0.02) << "the button has its label";

  // Continue: the next level's home screen.
  input.botDrives = false;
  Click(content::kContinueButtonName);
  ASSERT_TRUE(RunUntil([] { return GameManager::IsStart(); }, 3.0f));
  ASSERT_TRUE(RunUntil([&] { return engine.scene().Find(content::kPlayButtonName) != nullptr; }, 5.0f));
  RunFor(0.3f);
  ExpectDiffersFromTheOneBefore(Shoot("5-home-level-2"));

  // Play without steering until the tank runs dry.
  Click(content::kPlayButtonName);
  ASSERT_TRUE(RunUntil([] { return GameManager::IsPlaying(); }, 5.0f));
  EXPECT_EQ(GameManager::Level, 2);
  ASSERT_TRUE(RunUntil([] { return GameManager::IsGameOver(); }, 60.0f)) << "the tank never ran dry";
  ASSERT_TRUE(RunUntil([&] { return engine.scene().Find(content::kReplayButtonName) != nullptr; }, 3.0f));
  RunFor(0.5f);
  const Picture& over = Shoot("6-game-over");
  ExpectDiffersFromTheOneBefore(over);

  // Try again: the same level from its home screen.
  Click(content::kReplayButtonName);
  ASSERT_TRUE(RunUntil([] { return GameManager::IsStart(); }, 3.0f));
  ASSERT_TRUE(RunUntil([&] { return engine.scene().Find(content::kPlayButtonName) != nullptr; }, 5.0f));
  RunFor(0.3f);
  ExpectDiffersFromTheOneBefore(Shoot("7-home-again"));
  EXPECT_EQ(prefs.GetInt("Level"), 2);

  // Level 3 with 300 coins (set between two loads, as a saved game would hold them): the economy.
  // One test, so that no two tests move the display's one pointer at once.
  prefs.SetInt("Level", 3);
  prefs.SetInt("Coin", 300);
  engine.scenes().LoadScene(content::kGameSceneIndex);
  Frame();
  ASSERT_TRUE(RunUntil([&] { return engine.scene().Find(content::kPlayButtonName) != nullptr; }, 5.0f));
  RunFor(0.3f);
  Shoot("8-home-with-coins");

  // A real click on the armour card buys it at the price it shows.
  auto* armor = engine.scene().FindObjectOfType<game::ArmorButton>();
  ASSERT_NE(armor, nullptr);
  const int price = armor->cost();
  ASSERT_LE(price, 300);
  Click("ArmorButton");
  ASSERT_TRUE(RunUntil([&] { return prefs.GetInt("ArmorIdx", -1) == 0; }, 2.0f))
      << "the click bought nothing";
  RunFor(0.5f);
  EXPECT_EQ(prefs.GetInt("Coin"), 300 - price);
  EXPECT_EQ(armor->lvl->text(), "LVL 2");
  ExpectDiffersFromTheOneBefore(Shoot("9-home-armour-bought"));

  Click(content::kPlayButtonName);
  ASSERT_TRUE(RunUntil([] { return GameManager::IsPlaying(); }, 5.0f));
  input.botDrives = true;
  bot.StartDriving();
  ASSERT_TRUE(RunUntil([] { return GameManager::IsCompleted(); }, 90.0f))
      << "level 3 was not finished; state " << static_cast<int>(GameManager::gameState);
  input.botDrives = false;

  // After the third level the chest room comes first; real clicks open three chests, take the
  // extra keys, open three more, and say no thanks.
  ASSERT_TRUE(RunUntil([&] { return engine.scene().Find("ChestPanel") != nullptr; }, 3.0f));
  RunFor(0.5f);
  const Picture& room = Shoot("10-chest-room");
  ExpectDiffersFromTheOneBefore(room);
  engine::GameObject* grid = Child("ChestPanel", "Chests");
  ASSERT_NE(grid, nullptr);
  EXPECT_GT(SpreadOf(room, BoxOf(*grid), Goldish).share, 0.03) << "the chests' gold bands";
  auto* chests = engine.scene().FindObjectOfType<game::ChestPanel>();
  auto openChest = [&](int index) {
    const std::string name = "Chest" + std::to_string(index);
    ASSERT_TRUE(RunUntil(
        [&] { return chests->chests[index]->GetComponent<engine::Button>()->IsInteractable(); }, 2.0f));
    Click(name.c_str());
    ASSERT_TRUE(RunUntil([&] { return chests->chests[index]->IsOpenned(); }, 1.0f)) << name;
  };
  for (int i : {0, 4, 8}) openChest(i);
  ASSERT_TRUE(RunUntil([&] { return engine.scene().Find(content::kExtraKeysButtonName) != nullptr; }, 2.0f));
  RunFor(0.2f);
  {
    // The key on the gold button stands on something dark, not gold on gold.
    const Box button = BoxOf(*engine.scene().Find(content::kExtraKeysButtonName));
    const Box icon{button.min + button.size() * glm::vec2(0.08f, 0.25f),
                   button.min + button.size() * glm::vec2(0.30f, 0.85f)};
    const Picture& offer = Shoot("11-extra-keys");
    EXPECT_GT(SpreadOf(offer, icon, Darkish).share, 0.15) << "the key stands out from the button";
    EXPECT_GT(SpreadOf(offer, icon, Goldish).share, 0.1) << "the key is gold";
  }
  Click(content::kExtraKeysButtonName);
  ASSERT_TRUE(RunUntil([&] { return chests->keyCount() == 3; }, 1.0f));
  for (int i : {1, 3, 5}) openChest(i);
  ASSERT_TRUE(RunUntil([&] { return engine.scene().Find(content::kNoThanksButtonName) != nullptr; }, 2.0f));
  RunFor(0.2f);
  ExpectDiffersFromTheOneBefore(Shoot("12-chest-room-opened"));
  Click(content::kNoThanksButtonName);

  // The card shows the room's winnings; continue pays them into the total with a burst of coins.
  ASSERT_TRUE(RunUntil([&] { return engine.scene().Find(content::kContinueButtonName) != nullptr; }, 5.0f));
  RunFor(0.3f);
  const int winnings = GameManager::Instance().coinManager->LevelCoin();
  EXPECT_GT(winnings, 0);
  const int before = prefs.GetInt("Coin");
  Click(content::kContinueButtonName);
  RunFor(1.0f);
  const Picture& payout = Shoot("13-pay-out");
  ExpectDiffersFromTheOneBefore(payout);
  engine::GameObject* total = Child("LevelCompletePanel", "Card/Total/TotalCoinText");
  ASSERT_NE(total, nullptr);
  EXPECT_GT(SpreadOf(payout, BoxOf(*total), Whitish).share, 0.02) << "the total is written on the card";
  ASSERT_TRUE(RunUntil([] { return GameManager::IsStart(); }, 5.0f)) << "the next level's home screen";
  EXPECT_EQ(prefs.GetInt("Coin"), before + winnings);
  EXPECT_EQ(prefs.GetInt("Level"), 4);
}

TEST_F(GameWindowTest, PausesOnEscapeAndALostFocusAndClicksThroughThePauseAndTheSettings) {
  using game::GameManager;
  using game::GameState;
  engine.scenes().LoadScene(content::kLoadingSceneIndex);
  ASSERT_TRUE(RunUntil([&] { return engine.scene().Find(content::kPlayButtonName) != nullptr; }, 5.0f));
  RunFor(0.3f);

  // The home screen's settings control, in the top-right corner beside the coins.
  Click(content::kSettingsButtonName);
  ASSERT_TRUE(RunUntil([&] { return engine.scene().Find("SettingsDone") != nullptr; }, 1.0f));
  RunFor(0.2f);
  const Picture& settings = Shoot("1-settings");
  EXPECT_GT(SpreadOf(settings, BoxOf(*engine.scene().Find("SettingsDone")), Whitish).share, 0.02)
      << "DONE is written on its button";
  Click("MusicDown");
  RunFor(0.1f);
  EXPECT_FLOAT_EQ(prefs.GetFloat("MusicVolume", -1.0f), 0.9f);
  // Keys: Down shows the focus on the panel's default button, a frame just outside it.
  PressKey(SDLK_DOWN);
  RunFor(0.1f);
  const Picture& focused = Shoot("1-settings-focus");
  const Box done = BoxOf(*engine.scene().Find("SettingsDone"));
  const Box band{{done.min.x - 6.0f, done.max.y + 1.0f}, {done.max.x + 6.0f, done.max.y + 6.0f}};
  EXPECT_GT(SpreadOf(focused, band, Whitish).share, 0.5) << "a white frame above DONE";
  EXPECT_LT(SpreadOf(settings, band, Whitish).share, 0.1) << "and none before the keys were used";
  // Up past RESET PROGRESS, CONTROLS, ACCESS, the text size and the language to the haptics switch.
  for (SDL_Keycode key : {SDLK_UP, SDLK_UP, SDLK_UP, SDLK_UP, SDLK_UP, SDLK_UP, SDLK_RETURN}) {
    PressKey(key);
    RunFor(0.05f);
  }
  EXPECT_EQ(prefs.GetInt("Haptics", -1), 0) << "Up and Enter turned haptics off";
  PressKey(SDLK_ESCAPE);  // closes the settings; the game goes on
  RunFor(0.1f);
  EXPECT_EQ(engine.scene().Find("SettingsDone"), nullptr);
  EXPECT_TRUE(window.PumpEvents()) << "the window stays open";

  Click(content::kPlayButtonName);
  ASSERT_TRUE(RunUntil([] { return GameManager::IsPlaying(); }, 5.0f));
  RunFor(1.0f);
  PressKey(SDLK_ESCAPE);
  ASSERT_TRUE(RunUntil([] { return GameManager::gameState == GameState::Pause; }, 0.5f)) << "Escape pauses";
  RunFor(0.2f);
  const Picture& paused = Shoot("2-paused");
  ExpectDiffersFromTheOneBefore(paused);
  const engine::GameObject& resume = *engine.scene().Find("ResumeButton");
  EXPECT_GT(SpreadOf(paused, BoxOf(resume), Whitish).share, 0.02) << "RESUME is written on its button";
  const double pausedAt = engine.time().time();
  RunFor(1.0f);
  EXPECT_EQ(engine.time().time(), pausedAt) << "time stands still";

  Click("ResumeButton");
  ASSERT_TRUE(RunUntil([] { return GameManager::IsPlaying(); }, 0.5f));
  RunFor(0.5f);
  EXPECT_GT(engine.time().time(), pausedAt);
  LoseFocus();
  ASSERT_TRUE(RunUntil([] { return GameManager::gameState == GameState::Pause; }, 0.5f))
      << "a lost focus pauses";
  PressKey(SDLK_p);
  ASSERT_TRUE(RunUntil([] { return GameManager::IsPlaying(); }, 0.5f)) << "P resumes";

  // Back on the home screen Escape asks first; Escape again quits.
  engine.scenes().LoadScene(content::kGameSceneIndex);
  ASSERT_TRUE(RunUntil([] { return GameManager::IsStart(); }, 1.0f));
  PressKey(SDLK_ESCAPE);
  RunFor(0.2f);
  EXPECT_FALSE(engine.quitRequested());
  ASSERT_NE(engine.scene().Find("QuitQuestion"), nullptr);
  EXPECT_GT(SpreadOf(Shoot("3-quit-question"), BoxOf(*engine.scene().Find("QuitNo")), Whitish).share, 0.02)
      << "NO is written on its button";
  PressKey(SDLK_ESCAPE);
  RunFor(0.1f);
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_FALSE(window.PumpEvents()) << "the window loop ends";
  EXPECT_EQ(log.Count(spdlog::level::warn), 0) << "no sprite or sound went missing";
}

/// The share of the pixels inside `box` that clearly differ between two pictures.
double ChangedShareIn(const Picture& a, const Picture& b, const Box& box) {
  size_t total = 0, changed = 0;
  for (int y = static_cast<int>(box.min.y); y < static_cast<int>(box.max.y); ++y)
    for (int x = static_cast<int>(box.min.x); x < static_cast<int>(box.max.x); ++x) {
      const Rgb p = a.At(x, y), q = b.At(x, y);
      ++total;
      changed += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 40;
    }
  return total > 0 ? static_cast<double>(changed) / static_cast<double>(total) : 0.0;
}

TEST_F(GameWindowTest, AReloadWithRThenEverySkinKeepsTheUisLooks) {
  using game::GameManager;
  engine.scenes().LoadScene(content::kLoadingSceneIndex);
  ASSERT_TRUE(RunUntil([&] { return engine.scene().Find(content::kPlayButtonName) != nullptr; }, 5.0f));
  RunFor(0.5f);
  const Picture& freshHome = Shoot("1-fresh-home");
  const long freshAt = frames;
  const Box playBox = BoxOf(*engine.scene().Find(content::kPlayButtonName));

  // Play, R after 3 s, the four skins round to the first, then the settings.
  Click(content::kPlayButtonName);
  ASSERT_TRUE(RunUntil([] { return GameManager::IsPlaying(); }, 5.0f));
  input.botDrives = true;
  bot.StartDriving();
  RunFor(3.0f);
  input.botDrives = false;
  PressKey(SDLK_r);
  ASSERT_TRUE(RunUntil([] { return GameManager::IsStart(); }, 2.0f)) << "R reloads to the home screen";
  ASSERT_TRUE(RunUntil([&] { return engine.scene().Find(content::kPlayButtonName) != nullptr; }, 5.0f));
  RunFor(0.5f);
  RunToTheSamePhaseAs(freshAt);
  EXPECT_LT(Shoot("2-home-after-r").ChangedShare(freshHome), 0.001)
      << "the home screen after R is the fresh one";
  for (int skin = 1; skin <= 4; ++skin) {
    Click(content::kSkinChooserName);
    RunFor(0.3f);
    const Picture& shot = Shoot("3-skin-" + std::to_string(skin));
    if (skin == 3) {  // Toxic
      EXPECT_LT(SpreadOf(shot, playBox, Whitish).share, 0.5) << "the Toxic play button is a plain white box";
    }
  }
  Click(content::kSettingsButtonName);
  ASSERT_TRUE(RunUntil([&] { return engine.scene().Find("SettingsDone") != nullptr; }, 1.0f));
  RunFor(0.2f);
  const Picture& settings = Shoot("4-settings-after-r-and-skins");
  const Box card = BoxOf(*Child("SettingsPanel", "MainPage/Card"));

  // A fresh start in a new window: its settings panel is the reference.
  window.Close();
  game::GameManager::ResetForTests();
  std::string error;
  ASSERT_TRUE(window.Open(options, &error)) << error;
  engine.input().SetSource(&input);
  engine.scenes().LoadScene(content::kLoadingSceneIndex);
  ASSERT_TRUE(RunUntil([&] { return engine.scene().Find(content::kPlayButtonName) != nullptr; }, 5.0f));
  RunFor(0.5f);
  Click(content::kSettingsButtonName);
  ASSERT_TRUE(RunUntil([&] { return engine.scene().Find("SettingsDone") != nullptr; }, 1.0f));
  RunFor(0.2f);
  EXPECT_LT(ChangedShareIn(settings, Shoot("5-fresh-settings"), card), 0.002)
      << "the settings panel draws as it does at a fresh start";
}

// With the mouse alone a player sees every vehicle of the garage and buys one, every newcomer's
// card and every new place's on the loading screen (a tap goes on), and each place in play: its
// sky above the road.
TEST_F(GameWindowTest, EveryVehicleNewcomerAndPlaceShowsWithTheMouseAlone) {
  using game::GameManager;
  prefs.SetInt("Coin", 100000);
  prefs.SetInt("Level", 2);
  engine.scenes().LoadScene(content::kLoadingSceneIndex);
  ASSERT_TRUE(RunUntil([&] { return engine.scene().Find("GarageNext") != nullptr; }, 5.0f));
  RunFor(0.5f);
  auto& garage = *engine.scene().FindObjectOfType<game::Garage>();
  const Box car{{170.0f, 330.0f}, {370.0f, 480.0f}};
  Shoot("garage-0");
  for (int step = 1; step <= game::kVehicleCount; ++step) {
    const int vehicle = step % game::kVehicleCount;
    Click("GarageNext");
    RunFor(0.2f);
    EXPECT_EQ(garage.shown(), vehicle);
    EXPECT_EQ(garage.looks->shown(), vehicle);
    EXPECT_EQ(garage.nameText->plainText(),
              engine::locale::Tr(game::kVehicles[static_cast<size_t>(vehicle)].name.data()));
    const Picture& shot = Shoot("garage-" + std::to_string(vehicle));
    EXPECT_GT(ChangedShareIn(shot, pictures[pictures.size() - 2], car), 0.05)
        << "vehicle " << vehicle << " looks like the one before";
  }
  Click("GarageNext");
  RunFor(0.2f);
  Click("GarageAction");
  RunFor(0.5f);
  EXPECT_TRUE(game::garage::Owns(prefs, 1));
  EXPECT_EQ(game::garage::Driven(prefs), 1) << "bought and driven with a click";

  // The loading screen of a level without a card, then each level that brings something new.
  prefs.SetInt("Level", 13);
  engine.scenes().LoadScene(content::kLoadingSceneIndex);
  Frame();
  Frame();
  const Picture plain = Shoot("loading-plain");
  const Box stand{{0.0f, kHeight * 0.62f}, {static_cast<float>(kWidth), kHeight * 0.95f}};
  const struct {
    int level;
    const char* name;
    const char* theme;  // the place shown in play, for a new place
  } cards[] = {{11, "Dust Bowl at Dusk", "desert"}, {12, "Runner", nullptr}, {14, "Fuel barrel", nullptr},
               {17, "Barricade", nullptr},          {22, "Brute", nullptr},  {23, "Frostbite Pass", "snow"},
               {36, "Ashfall City", "city"}};
  for (const auto& [level, name, theme] : cards) {
    SCOPED_TRACE(name);
    prefs.SetInt("Level", level);
    engine.scenes().LoadScene(content::kLoadingSceneIndex);
    ASSERT_TRUE(RunUntil(
        [&] {
          auto* card = engine.scene().FindObjectOfType<content::LoadingCard>();
          return card && card->shown();
        },
        5.0f));
    RunFor(0.5f);
    const Picture& shot = Shoot(std::string("card-") + std::to_string(level));
    EXPECT_EQ(engine.scene()
                  .Find("Card")
                  ->transform()
                  .Find("Name")
                  ->gameObject()
                  .GetComponent<engine::Text>()
                  ->plainText(),
              name);
    EXPECT_GT(ChangedShareIn(shot, plain, stand), 0.04) << "the newcomer or the place stands above the card";
    ClickAt({kWidth * 0.5f, kHeight * 0.3f});
    ASSERT_TRUE(RunUntil([&] { return engine.scene().Find(content::kPlayButtonName) != nullptr; }, 2.0f))
        << "a tap goes on";
    if (!theme) continue;
    RunFor(0.5f);
    Click(content::kPlayButtonName);
    ASSERT_TRUE(RunUntil([] { return GameManager::IsPlaying(); }, 5.0f));
    RunFor(1.5f);
    const Picture& road = Shoot(std::string("play-") + theme);
    const glm::vec4 sky = content::LevelLibrary::data().themes.Find(theme)->sky * 255.0f;
    const Rgb shown = road.At(200, kHeight - 100);
    EXPECT_NEAR(shown.r, sky.x, 3.0f) << theme << "'s sky";
    EXPECT_NEAR(shown.g, sky.y, 3.0f) << theme << "'s sky";
    EXPECT_NEAR(shown.b, sky.z, 3.0f) << theme << "'s sky";
  }
}

}  // namespace

#else
TEST(GameWindowTest, NeedsTheWindowBackend) {
  GTEST_SKIP() << "built without the window backend";
}
#endif
