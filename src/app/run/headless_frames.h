// The frame loop of every run without a window: fixed 60 Hz frames, as many as the run asks for.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/time/time.h"

namespace engine {
class Engine;
}

namespace app {

/// Frame length of headless runs.
inline constexpr float kHeadlessFrame = engine::kFrame60Hz;

/// The frames in `seconds` of headless play, rounded to the nearest.
uint64_t HeadlessFrames(double seconds);

/// Plays frames of kHeadlessFrame on `engine` until `goOn`, asked after each frame, says no, the
/// level files turn out bad (checked after `goOn`), or `maxFrames` have played. Returns the
/// frames played.
uint64_t RunHeadlessFrames(engine::Engine& engine, uint64_t maxFrames,
                           const std::function<bool()>& goOn = {});

}  // namespace app
