// Every screen of the game, reached headless the way a player gets there, at several screen sizes
// and with the "progress not saved" notice on or off: no two of its texts overlap, and every text
// stays inside the box it is written on and on the screen. The texts are laid out by the
// renderer's own layouter with the shipped font, so the test needs no display.
#include <gtest/gtest.h>

#if HORDE_HAS_WINDOW

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/gl/frame_renderer.h"
#include "backend/gl/ui_draw_list.h"
#include "content/LevelLibrary.h"
#include "content/Scenes.h"
#include "content/UiLayout.h"
#include "engine/core/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/locale/catalog.h"
#include "engine/locale/translate.h"
#include "engine/math/random.h"
#include "engine/platform/analytics.h"
#include "engine/platform/audio.h"
#include "engine/platform/data_folder.h"
#include "engine/prefs/preferences.h"
#include "engine/prefs/prefs_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/Calendar.h"
#include "game/core/GameManager.h"
#include "game/core/KeyBindings.h"
#include "game/core/Languages.h"
#include "game/core/PauseManager.h"
#include "game/core/Settings.h"
#include "game/economy/CoinManager.h"
#include "game/ui/ChestPanel.h"
#include "game/ui/ChestUI.h"
#include "game/ui/Garage.h"
#include "game/ui/SettingsPanel.h"
#include "game/util/A.h"
#include "game/vehicle/Vehicles.h"
#include "support/mo_file.h"
#include "support/screen_layout.h"
#include "support/temp_folder.h"

namespace {

using game::GameManager;

constexpr float kFrame = 1.0f / 60.0f;

/// How the game is set up before a screen is reached: the screen's size, whether saving fails
/// (the notice shows on every screen then), the language and the text size.
struct Variant {
  std::string name;
  int width, height;
  bool savingFails;
  std::string language = "en";
  int textSize = 100;
};

void PrintTo(const Variant& variant, std::ostream* out) {
  *out << variant.name;
}

/// English at every size and with the notice; each language at the phone's size in every text
/// size; the longest (German, Russian) and the CJK ones at the smallest window and with the notice.
std::vector<Variant> Variants() {
  std::vector<Variant> variants = {
      {"en-1080x1920", 1080, 1920, false},
      {"en-540x960", 540, 960, false},
      {"en-720x1280-not-saved", 720, 1280, true},
      {"en-1080x1920-not-saved", 1080, 1920, true},
      {"en-540x960-150-not-saved", 540, 960, true, "en", 150},
  };
  for (const game::LanguageInfo& language : game::kLanguages)
    for (int size : game::settings::kTextSizes)
      if (language.code != "en" || size != 100)
        variants.push_back({fmt::format("{}-1080x1920-{}", language.code, size), 1080, 1920, false,
                            std::string(language.code), size});
  for (const char* code : {"de", "ru", "ja", "zh_CN"}) {
    variants.push_back({fmt::format("{}-540x960-150-not-saved", code), 540, 960, true, code, 150});
    variants.push_back({fmt::format("{}-720x1280", code), 720, 1280, false, code, 100});
  }
  return variants;
}

class Player {
 public:
  explicit Player(const Variant& variant)
      : store_(std::make_unique<engine::MemoryPrefsBackend>(engine::PrefEntries{}, variant.savingFails)) {
    engine::DataFolder::SetOverride(folder_.Path());
    engine::Random::ResetForTests();
    engine::Analytics::ResetForTests();
    engine::Audio::ResetForTests();
    GameManager::ResetForTests();
    game::CoinManager::ResetForTests();
    game::Calendar::ResetForTests();
    engine_.screen().width = variant.width;
    engine_.screen().height = variant.height;
    store_.SetString(game::settings::kLanguage, variant.language);
    store_.SetInt(game::settings::kTextSize, variant.textSize);
    engine_.SetPrefs(&store_);
    engine_.input().SetSource(&input_);
    content::RegisterScenes(engine_);
  }
  ~Player() {
    engine_.input().SetSource(nullptr);
    engine::Audio::ResetForTests();
    engine::DataFolder::ResetForTests();
    engine::locale::ResetForTests();
  }

  engine::Engine& engine() { return engine_; }
  engine::Preferences& store() { return store_; }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.Frame(kFrame);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
  /// Frames until `done`, for at most `seconds`.
  bool Until(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i) Frames(1);
    return done();
  }
  engine::GameObject* Shown(const char* name) { return engine_.scene().Find(name); }
  /// A tap at the middle of a shown, interactable button.
  bool Tap(const char* name) {
    engine::GameObject* object = Shown(name);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button || !button->IsInteractable()) return false;
    input_.Press(object->GetComponent<engine::RectTransform>()->screenRect().center());
    Frames(1);
    input_.Release();
    Frames(1);
    return true;
  }
  template <class T>
  T& The() {
    return *engine_.scene().FindObjectOfType<T>(true);
  }

  // ---- The ways to the screens ----
  void Home() {
    engine_.scenes().LoadScene(content::kLoadingSceneIndex);
    ASSERT_TRUE(Until([&] { return Shown(content::kPlayButtonName) != nullptr; }, 10.0f));
    Seconds(0.5f);
  }
  /// The garage paged to a vehicle for sale, its price on the button.
  void HomeGarage() {
    Home();
    ASSERT_TRUE(Tap("GarageNext"));
    ASSERT_TRUE(Tap("GarageNext"));
  }
  /// A day with a daily chest: its button on the home screen, then its room.
  void HomeWithDailyChest() {
    game::Calendar::SetToday(20270103);
    store_.SetInt("Level", 2);
    Home();
    ASSERT_NE(Shown("DailyChestButton"), nullptr);
  }
  void DailyChestRoom() {
    HomeWithDailyChest();
    ASSERT_TRUE(Tap("DailyChestButton"));
    Seconds(0.5f);
    ASSERT_NE(Shown("ChestPanel"), nullptr);
  }
  void Drive() {
    Home();
    ASSERT_TRUE(Tap(content::kPlayButtonName));
    ASSERT_TRUE(Until([] { return GameManager::IsPlaying(); }, 3.0f));
    Seconds(1.5f);  // the fade back
  }
  void GameOver() {
    Drive();
    GameManager::Instance().GameOver();
    Seconds(1.5f);
  }
  /// The level ends at the gate: the card, or first the chest room after every third level.
  void Finish() {
    Drive();
    GameManager::Instance().LevelComplete();
    Seconds(1.5f);
  }
  void ChestRoom() {
    store_.SetInt("Level", 3);
    Finish();
    ASSERT_NE(Shown("ChestPanel"), nullptr);
  }
  /// Three chests, the three extra keys, three more chests: the room waits for the way out.
  void ChestRoomAtItsEnd() {
    ChestRoom();
    auto& room = The<game::ChestPanel>();
    auto open = [&](int count) {
      for (int i = 0, chest = 0; i < count; ++chest) {
        if (room.chests[chest]->IsOpenned()) continue;
        ASSERT_TRUE(Until([&] { return Tap(("Chest" + std::to_string(chest)).c_str()); }, 2.0f));
        ++i;
      }
    };
    open(3);
    ASSERT_TRUE(Until([&] { return Tap(content::kExtraKeysButtonName); }, 3.0f));
    Seconds(0.5f);
    open(3);
    Seconds(3.0f);
  }
  void CardWithChestBonus() {
    ChestRoomAtItsEnd();
    ASSERT_TRUE(Tap(content::kNoThanksButtonName));
    ASSERT_TRUE(Until([&] { return Shown(content::kContinueButtonName) != nullptr; }, 5.0f));
    Seconds(0.3f);
  }
  void Pause() {
    Drive();
    The<game::PauseManager>().Pause();
    Frames(3);
  }
  void SettingsOverPause() {
    Pause();
    The<game::PauseManager>().OpenSettings();
    Frames(3);
  }
  void SettingsOverHome() {
    Home();
    ASSERT_TRUE(Tap(content::kSettingsButtonName));
    Frames(3);
  }
  void QuitQuestion() {
    Home();
    The<game::PauseManager>().quitQuestion->SetActive(true);
    Frames(3);
  }
  void AccessPage() {
    SettingsOverHome();
    The<game::SettingsPanel>().ShowPage(game::SettingsPanel::Page::Access);
    Frames(3);
  }
  void ControlsPage() {
    SettingsOverHome();
    The<game::SettingsPanel>().ShowPage(game::SettingsPanel::Page::Controls);
    Frames(3);
  }
  void ControlsWaitingForAKey() {
    ControlsPage();
    The<game::SettingsPanel>().Listen(game::Action::Confirm, true);
    Frames(2);
  }
  /// The garage on the vehicle whose words are the longest in the language.
  void GarageLongest() {
    Home();
    auto& garage = The<game::Garage>();
    size_t longest = 0;
    for (int i = 1; i < game::kVehicleCount; ++i)
      longest =
          std::max(longest, engine::locale::Tr(game::kVehicles[static_cast<size_t>(i)].blurb.data()).size());
    for (int i = 1; i < game::kVehicleCount; ++i) {
      garage.Page(1);
      Frames(2);
      if (engine::locale::Tr(game::kVehicles[static_cast<size_t>(i)].blurb.data()).size() == longest) break;
    }
  }
  /// The home screen with the level whose name is the longest in the language.
  void HomeWithLongestLevelName() {
    content::LevelLibrary::LoadAll();
    game::ApplyLanguage(store_);
    const auto& levels = content::LevelLibrary::levels();
    size_t longest = 0;
    int level = 1;
    for (size_t i = 0; i < levels.size(); ++i) {
      const size_t length = engine::locale::TrC("level name", levels[i].name.c_str()).size();
      if (length > longest) longest = length, level = static_cast<int>(i) + 1;
    }
    store_.SetInt("Level", level);
    Home();
  }
  /// The loading screen before `level` with its card: a newcomer on its stand, or a new place.
  void LoadingCard(int level) {
    store_.SetInt("Level", level);
    engine_.scenes().LoadScene(content::kLoadingSceneIndex);
    ASSERT_TRUE(Until([&] { return Shown("Card") != nullptr; }, 5.0f));
    Seconds(0.5f);
  }
  void LoadingNewPlace() { LoadingCard(11); }
  void LoadingNewZombie() { LoadingCard(22); }
  void LoadingNewObstacle() { LoadingCard(14); }
  /// The total `total` on the counters shown now: the game manager's, and the stored one that
  /// the chest room shows as it opens.
  void ShowTotal(int total) {
    GameManager::Coin = total;
    store_.SetInt("Coin", total);
    if (engine::GameObject* room = Shown("ChestPanel")) {
      room->SetActive(false);
      room->SetActive(true);
    }
    Frames(2);
  }
  void ResetQuestion() {
    SettingsOverHome();
    The<game::SettingsPanel>().AskReset();
    Frames(3);
  }

 private:
  test::TempFolder folder_;
  engine::Preferences store_;
  engine::ScriptedInput input_;
  engine::Engine engine_;
};

struct Screen {
  const char* name;
  void (Player::*reach)();
};

const Screen kScreens[] = {
    {"home", &Player::Home},
    {"loading-new-place", &Player::LoadingNewPlace},
    {"loading-new-zombie", &Player::LoadingNewZombie},
    {"loading-new-obstacle", &Player::LoadingNewObstacle},
    {"home-garage", &Player::HomeGarage},
    {"home-daily-chest", &Player::HomeWithDailyChest},
    {"daily-chest-room", &Player::DailyChestRoom},
    {"settings", &Player::SettingsOverHome},
    {"settings-access", &Player::AccessPage},
    {"settings-controls", &Player::ControlsPage},
    {"settings-controls-waiting", &Player::ControlsWaitingForAKey},
    {"garage-longest", &Player::GarageLongest},
    {"home-longest-level-name", &Player::HomeWithLongestLevelName},
    {"reset-question", &Player::ResetQuestion},
    {"quit-question", &Player::QuitQuestion},
    {"hud", &Player::Drive},
    {"pause", &Player::Pause},
    {"settings-over-pause", &Player::SettingsOverPause},
    {"game-over", &Player::GameOver},
    {"level-complete", &Player::Finish},
    {"chest-room", &Player::ChestRoom},
    {"chest-room-at-its-end", &Player::ChestRoomAtItsEnd},
    {"level-complete-with-chest-bonus", &Player::CardWithChestBonus},
};

class LayoutTest : public ::testing::TestWithParam<Variant> {
 protected:
  static void SetUpTestSuite() { layout = new test::ScreenLayout; }
  static void TearDownTestSuite() { delete layout; }
  static test::ScreenLayout* layout;
};
test::ScreenLayout* LayoutTest::layout = nullptr;

TEST_P(LayoutTest, NoTextOfAnyScreenOverlapsAnotherOrLeavesItsBox) {
  ASSERT_TRUE(layout->loaded()) << layout->error();
  ASSERT_TRUE(layout->UseLanguage(GetParam().language)) << layout->error();
  content::LevelLibrary::ResetForTests();
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    Player player(GetParam());
    (player.*screen.reach)();
    if (HasFatalFailure()) return;
    for (const std::string& problem : layout->Problems(player.engine()))
      ADD_FAILURE() << screen.name << ": " << problem;
  }
}

// A replay's line along the top edge ("PAUSED  12.3 / 45.6 s") stays above the top row of the
// home screen and the HUD (the skin chooser, the settings and pause controls, the coin counter and
// the fuel gauge). A replay plays on a store in memory, so the save notice never shows in it.
TEST_P(LayoutTest, TheReplaysLineStaysAboveTheScreensTopRow) {
  backend::FontAtlas font;
  std::string error;
  ASSERT_TRUE(font.Load(backend::FontAtlas::DefaultPath(backend::FontFace::kRegular),
                        backend::FontAtlas::DefaultPath(backend::FontFace::kBold), &error))
      << error;
  backend::SpriteAtlas sprites{std::vector<std::string>{}};
  backend::UiDrawList list{sprites, font};
  for (void (Player::*reach)() : {&Player::Home, &Player::Drive}) {
    content::LevelLibrary::ResetForTests();
    Player player(GetParam());
    (player.*reach)();
    if (HasFatalFailure()) return;
    const glm::vec2 screen(GetParam().width, GetParam().height);
    const auto [min, max] = list.AddOverlayText(
        "PAUSED  123.4 / 456.7 s",
        backend::FrameRenderer::OverlayLineFor(backend::FrameRenderer::OverlayPlace::kTopEdge, screen),
        glm::vec4(1.0f), glm::vec4(0.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_LE(max.y, screen.y + 0.5f) << "on the screen";
    EXPECT_NEAR((min.x + max.x) * 0.5f, screen.x * 0.5f, 1.0f) << "centred";
    for (const char* name : {"SkinChooser", "SettingsButton", "PauseButton", "CoinCounter", "FuelGauge"}) {
      engine::GameObject* control = player.Shown(name);
      if (!control) continue;
      EXPECT_LE(test::BoxOf(*control->GetComponent<engine::RectTransform>()).max.y, min.y + 0.5f) << name;
    }
  }
}

// The coin counters (the home screen's, the HUD's and the chest room's) show every total up to
// 9,999,999 on one line inside their pill, in each language and text size; the widest of the
// abbreviated ones is 999,999, "1000.00K". The card's total shows the widest too.
TEST_P(LayoutTest, EveryTotalUpToTenMillionShowsOnOneLineInItsBox) {
  ASSERT_TRUE(layout->loaded()) << layout->error();
  ASSERT_TRUE(layout->UseLanguage(GetParam().language)) << layout->error();
  ASSERT_EQ(game::A::AbbreviateNumber(999999.0f), "1000.00K");
  const int totals[] = {0, 12345, 99999, 999999, 1234567, 9999999};
  const struct {
    const char* name;
    void (Player::*reach)();
    bool grouped;  // the chest room shows the stored total in full, grouped as the language does
  } screens[] = {{"home", &Player::Home, false},
                 {"hud", &Player::Drive, false},
                 {"chest room", &Player::ChestRoom, true}};
  auto check = [&](Player& player, const char* screen, const std::string& shown, const char* box) {
    int counters = 0;
    for (engine::Text* text : player.engine().scene().FindObjectsOfType<engine::Text>()) {
      const std::string path = test::PathOf(text->gameObject());
      if (!text->isActiveAndEnabled() || path.find(box) == std::string::npos) continue;
      ++counters;
      EXPECT_EQ(text->plainText(), shown) << screen << ": " << path;
      EXPECT_EQ(layout->LinesOf(*text), 1) << screen << ": \"" << shown << "\" wraps in " << path;
    }
    EXPECT_EQ(counters, 1) << screen << ": one counter shows";
    for (const std::string& problem : layout->Problems(player.engine()))
      if (problem.find(box) != std::string::npos) ADD_FAILURE() << screen << ", " << shown << ": " << problem;
  };
  content::LevelLibrary::ResetForTests();
  for (const auto& screen : screens) {
    Player player(GetParam());
    (player.*screen.reach)();
    if (HasFatalFailure()) return;
    for (int total : totals) {
      player.ShowTotal(total);
      const std::string shown =
          screen.grouped ? game::FormatCount(total) : game::A::AbbreviateNumber(static_cast<float>(total));
      check(player, screen.name, shown, "/CoinCounter/");
    }
  }
  Player player(GetParam());
  player.store().SetInt("Coin", 9999999);
  player.Finish();
  if (HasFatalFailure()) return;
  check(player, "level complete", game::FormatCount(GameManager::Instance().CoinGoal()), "/TotalCoinText");
}

// Every vehicle's name, character and price or state fit their plate, for sale and owned, with
// the widest total on the counter beside them.
TEST_P(LayoutTest, EveryVehiclesPlateFitsForSaleAndOwned) {
  ASSERT_TRUE(layout->loaded()) << layout->error();
  ASSERT_TRUE(layout->UseLanguage(GetParam().language)) << layout->error();
  content::LevelLibrary::ResetForTests();
  for (int owned : {1, (1 << game::kVehicleCount) - 1}) {
    Player player(GetParam());
    player.store().SetInt("Coin", 9999999);
    player.store().SetInt("VehiclesOwned", owned);
    player.Home();
    if (HasFatalFailure()) return;
    for (int vehicle = 0; vehicle < game::kVehicleCount; ++vehicle) {
      const char* name = game::kVehicles[static_cast<size_t>(vehicle)].name.data();
      EXPECT_EQ(player.The<game::Garage>().shown(), vehicle);
      for (const std::string& problem : layout->Problems(player.engine()))
        ADD_FAILURE() << name << (owned == 1 ? " for sale: " : " owned: ") << problem;
      ASSERT_TRUE(player.Tap("GarageNext")) << name;
    }
  }
}

/// A catalog that translates every text of the template into itself in brackets: a text that
/// shows without them on a screen was never looked up, so no translator can reach it.
engine::Catalog BracketingCatalog() {
  std::vector<std::pair<std::string, std::string>> entries{
      {"", "Plural-Forms: nplurals=2; plural=(n != 1);\n"}};
  for (const test::PotEntry& entry : test::ReadPot(std::string(HORDE_SOURCE_DIR) + "/po/horde-highway.pot")) {
    const std::string key = entry.context.empty() ? entry.id : entry.context + '\x04' + entry.id;
    if (entry.plural.empty())
      entries.emplace_back(key, "[" + entry.id + "]");
    else
      entries.emplace_back(key + '\0' + entry.plural, "[" + entry.id + "]" + '\0' + "[" + entry.plural + "]");
  }
  std::string error;
  auto catalog = engine::Catalog::FromMo(test::MoFile(entries), &error);
  EXPECT_TRUE(catalog) << error;
  return catalog ? std::move(*catalog) : engine::Catalog();
}

/// Labels whose words are no words of the game: key caps, and each language's own name.
bool NeedsNoTranslation(const engine::Text& text) {
  const std::string path = test::PathOf(text.gameObject());
  return path.find("/ControlsPage/Card/Key") != std::string::npos ||
         path.find("/LanguageButton/") != std::string::npos;
}

TEST(ScreenWordsTest, EveryWordOnEveryScreenComesFromTheCatalog) {
  content::LevelLibrary::ResetForTests();
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    Player player(Variant{"en", 1080, 1920, true});
    engine::locale::Use("en", BracketingCatalog());  // English, as the scenes keep it
    (player.*screen.reach)();
    if (HasFatalFailure()) return;
    engine::RefreshCanvases(player.engine().scene());
    for (engine::Graphic* graphic : engine::GraphicsInDrawOrder(player.engine().scene())) {
      const auto* text = dynamic_cast<const engine::Text*>(graphic);
      if (!text || !text->isActiveAndEnabled() || NeedsNoTranslation(*text)) continue;
      const std::string words = text->plainText();
      const bool hasLetters = std::any_of(words.begin(), words.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) != 0;
      });
      if (hasLetters && words.find('[') == std::string::npos)
        ADD_FAILURE() << screen.name << ": \"" << words << "\" (" << test::PathOf(text->gameObject())
                      << ") is not marked for translation";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest, ::testing::ValuesIn(Variants()),
                         [](const ::testing::TestParamInfo<Variant>& test) {
                           std::string name = test.param.name;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace

#else
TEST(LayoutTest, NeedsTheWindowBackend) {
  GTEST_SKIP() << "built without the window backend";
}
#endif
