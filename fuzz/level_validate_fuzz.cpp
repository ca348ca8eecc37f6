// Fuzzes the level checks with levels made from the bytes, values of every kind (NaN, infinities,
// huge and tiny numbers, values at the edges of the ranges): the checks accept a level exactly
// when its file text reads back, and what reads back is the same level.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/levels/LevelData.h"

namespace {

namespace limits = game::level_limits;

void Fail(const char* what) {
  std::fprintf(stderr, "level_validate_fuzz: %s\n", what);
  std::abort();
}

/// Mostly a value within `low`..`high`; now and then one of any kind (NaN, an infinity, a huge or
/// a tiny number) or a whole number near the range, so that the checks meet both sides of it.
float Number(FuzzedDataProvider& bytes, float low, float high) {
  // A range made from a wild length (finite from 20 up to it) may be empty, or not finite.
  if (!(std::isfinite(low) && std::isfinite(high) && low <= high)) return bytes.ConsumeFloatingPoint<float>();
  switch (bytes.ConsumeIntegralInRange(0, 15)) {
    case 0:
      return bytes.ConsumeFloatingPoint<float>();
    case 1:
      return std::round(bytes.ConsumeFloatingPointInRange(low - 2.0f, high + 2.0f));
    default:
      return bytes.ConsumeFloatingPointInRange(low, high);
  }
}

/// A count, now and then up to a little past `most` (long lists make slow runs).
size_t Count(FuzzedDataProvider& bytes, size_t most) {
  return bytes.ConsumeIntegralInRange<size_t>(0, bytes.ConsumeIntegralInRange(0, 7) == 0 ? most + 2 : 6);
}

game::LevelItem Item(FuzzedDataProvider& bytes, float length) {
  return {Number(bytes, -limits::kRoadHalfWidth, limits::kRoadHalfWidth), Number(bytes, 0.0f, length)};
}

game::LevelData MakeLevel(FuzzedDataProvider& bytes) {
  game::LevelData level;
  // Names are text; bytes that are not UTF-8 are written as U+FFFD and come back changed.
  for (char c : bytes.ConsumeRandomLengthString(40)) level.name += static_cast<char>(' ' + (c & 0x3f));
  level.length = Number(bytes, limits::kMinLength, 600.0f);
  level.restraint[0] = Number(bytes, -limits::kRoadHalfWidth, 0.0f);
  level.restraint[1] = Number(bytes, 0.0f, limits::kRoadHalfWidth);
  level.finishZ = Number(bytes, 20.0f, level.length);
  for (size_t i = Count(bytes, limits::kMaxGasCans); i > 0; --i)
    level.gasCans.push_back(Item(bytes, level.length));
  for (size_t i = Count(bytes, limits::kMaxTargets); i > 0; --i)
    level.targets.push_back(Item(bytes, level.length));
  for (size_t i = Count(bytes, limits::kMaxObstacles); i > 0; --i) {
    const game::LevelItem at = Item(bytes, level.length);
    const glm::vec3 size{Number(bytes, 0.0f, limits::kMaxObstacleSize.x),
                         Number(bytes, 0.0f, limits::kMaxObstacleSize.y),
                         Number(bytes, 0.0f, limits::kMaxObstacleSize.z)};
    level.obstacles.push_back({at.x, at.z, size, true});  // a size given in the file
  }
  for (size_t i = Count(bytes, limits::kMaxZombies); i > 0; --i) {
    const game::LevelItem at = Item(bytes, level.length);
    level.zombies.push_back({at.x, at.z, bytes.ConsumeIntegralInRange(-2, limits::kMaxLook + 2)});
  }
  static const char* kKinds[] = {"tree", "rock", "lamp", "wreck", "tree", "rock", "castle", ""};
  for (size_t i = Count(bytes, limits::kMaxDecoration); i > 0; --i) {
    level.decoration.push_back(
        {bytes.PickValueInArray(kKinds), Number(bytes, -limits::kSceneryHalfWidth, limits::kSceneryHalfWidth),
         Number(bytes, -limits::kSceneryBeyondRoad, level.length + limits::kSceneryBeyondRoad)});
  }
  return level;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider bytes(data, size);
  const game::LevelData level = MakeLevel(bytes);
  std::string checkError, readError;
  const bool accepted = game::CheckLevel(level, &checkError);
  const std::string written = game::LevelToText(level);
  const auto read = game::LevelFromText(written, &readError);
  if (accepted != read.has_value())
    Fail(accepted ? "a level that passes does not read back" : "a level that fails reads back");
  if (!accepted && checkError.empty()) Fail("refused without a reason");
  if (read && !(*read == level)) Fail("the level changed on the way");
  return 0;
}
