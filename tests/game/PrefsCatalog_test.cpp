// The catalogue of stored keys: every key has a range, values outside it read as the default,
// and the rest of the store is kept.
#include "game/core/PrefsCatalog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>

#include "engine/log/log.h"
#include "engine/platform/file_faults.h"
#include "engine/prefs/file_prefs_backend.h"
#include "engine/prefs/preferences.h"
#include "game/core/Data.h"
#include "support/temp_folder.h"

namespace {

using engine::PrefValue;

// NaN compares false with every number, so a range check made only of "too low" and "too high"
// tests would let it through; the CarSpeed case below expects it to be refused.
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

TEST(PrefsCatalog, EveryKeyHasARangeThatHoldsItsDefault) {
  // Taken by reference because the lookup below compares addresses: a copy would never match. Two
  // entries under one key would fail too, since a lookup by that key returns only one of them.
  for (const game::PrefKey& entry : game::KnownPrefKeys()) {
    SCOPED_TRACE(entry.key);
    EXPECT_LE(entry.min, entry.max);
    EXPECT_TRUE(game::IsValidValue(entry, entry.defaultValue));
    EXPECT_EQ(game::FindPrefKey(entry.key), &entry);
  }
  for (game::Data data : game::kAllData)
    EXPECT_NE(game::FindPrefKey(std::string(game::DataKey(data))), nullptr);
}

// Each case writes one value, runs ReplaceInvalidValues and expects either no change or exactly
// one replaced key with one warning. The stored type counts as well as the number: Level refuses
// 3.0f, and CarSpeed refuses the int 15.
TEST(PrefsCatalog, ValuesOutsideTheirRangeReadAsTheDefaultAndTheRestIsKept) {
  const struct {
    const char* key;
    PrefValue value;
    bool valid;
  } cases[] = {
      {"Level", 1, true},
      {"Level", game::kMaxLevel, true},
      {"Level", 0, false},
      {"Level", kIntMax, false},
      {"Level", kIntMin, false},
      {"Level", 3.0f, false},
      {"Coin", kIntMax, true},
      {"Coin", 0, true},
      {"Coin", -500, false},
      {"Coin", kIntMin, false},
      {"Coin", 5.5f, false},
      {"Coin", std::string("30"), false},
      {"CarSpeed", 23.0f, true},
      {"CarSpeed", kNan, false},
      {"CarSpeed", kInf, false},
      {"CarSpeed", -1e30f, false},
      {"CarSpeed", 0.5f, false},
      {"CarSpeed", 15, false},
      {"FuelSpeed", 0.04f, true},
      {"FuelSpeed", 0.01f, true},
      {"FuelSpeed", -1.0f, false},
      {"FuelSpeed", 0.0f, false},
      {"GunIdx", -1, true},
      {"GunIdx", 1, true},
      {"GunIdx", 2, false},
      {"ArmorIdx", 2, true},
      {"ArmorIdx", 3, false},
      {"TransmissionIdx", 3, true},
      {"TransmissionIdx", 4, false},
      {"FuelTankIdx", -2, false},
      {"ArmorZombie", 0.2f, true},
      {"ArmorZombie", -0.1f, false},
      {"ArmorObstacle", 1e9f, false},
      {"Session", kIntMax, true},
      {"Session", 0, false},
      {"LevelUp", 2, false},
      {"LevelIndex", -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    engine::Preferences store;
    store.SetString("Name", "not a game key");
    store.SetInt("LevelUp", 1);
    // 1.5 is inside ArmorObstacle's range, so it adds nothing to the count of replaced keys. In
    // the case about ArmorObstacle itself, the value under test overwrites it next.
    if (std::string(c.key) != "LevelUp") store.SetFloat("ArmorObstacle", 1.5f);
    // The setter has to match the type the variant holds, because that type is part of what is
    // checked. The branches need if constexpr: with a plain if, SetInt would also have to compile
    // for a std::string.
    std::visit(
        [&](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, int>) store.SetInt(c.key, value);
          if constexpr (std::is_same_v<T, float>) store.SetFloat(c.key, value);
          if constexpr (std::is_same_v<T, std::string>) store.SetString(c.key, value);
        },
        c.value);

    engine::LogCapture log;
    EXPECT_EQ(game::ReplaceInvalidValues(store), c.valid ? 0 : 1);
    EXPECT_EQ(log.Count(spdlog::level::warn), c.valid ? 0 : 1);
    // Replacing a value means removing its key, so that later reads fall back to the default.
    EXPECT_EQ(store.HasKey(c.key), c.valid);
    if (!c.valid) {
      EXPECT_TRUE(log.Contains(std::string(c.key) + " holds ")) << log.Lines().front();
      EXPECT_TRUE(log.Contains(game::ValidValuesText(*game::FindPrefKey(c.key)))) << log.Lines().front();
    }
    EXPECT_EQ(store.GetString("Name"), "not a game key");
    // In the LevelUp case the 1 stored above was overwritten by the 2 under test, so there is no
    // untouched neighbour to compare.
    if (std::string(c.key) != "LevelUp") {
      EXPECT_EQ(store.GetInt("LevelUp"), 1);
    }
  }
}

TEST(PrefsCatalog, AStoreThatCannotBeKeptAsideIsMendedAllTheSameWithAnError) {
  test::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "prefs.json";
  const auto open = [&] {
    return std::make_unique<engine::Preferences>(std::make_unique<engine::FilePrefsBackend>(file));
  };
  // The temporary store is gone at the end of this statement, before the next one opens the same
  // file. 7 lies outside GunIdx's range of -1 to 1.
  open()->SetInt("GunIdx", 7);
  auto store = open();
  engine::LogCapture log;
  // Armed only once both stores have been opened and the bad value is on disk, so the failing
  // write falls inside ReplaceInvalidValues.
  engine::FileFaults::FailAt(engine::FileStep::kWrite);
  EXPECT_EQ(game::ReplaceInvalidValues(*store), 1);
  // The fault is static state; it is cleared here so that it does not reach later file work or
  // other tests.
  engine::FileFaults::ResetForTests();
  EXPECT_FALSE(store->HasKey("GunIdx")) << "the game never reads a gun it does not have";
  EXPECT_EQ(log.Count(spdlog::level::err), 1);
  EXPECT_TRUE(log.Contains("replaced GunIdx by its default, but the store as it was could not be kept"))
      << testing::PrintToString(log.Lines());
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "prefs.json.invalid"));
}

TEST(PrefsCatalog, TheRangeIsWrittenForPeople) {
  EXPECT_EQ(game::ValidValuesText(*game::FindPrefKey("GunIdx")), "a whole number from -1 to 1");
  EXPECT_EQ(game::ValidValuesText(*game::FindPrefKey("FuelSpeed")), "a number from 0.01 to 1");
}

}  // namespace
