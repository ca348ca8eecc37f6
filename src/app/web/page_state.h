// What the page tells about the game, read-only, for its tests and measurements: the scene, the
// game state, the level and coins, the car's sideways place, which panels show, where the shown
// buttons are on the canvas, and the frame times.
#pragma once

#include <string>

#include "backend/gl/frame_stats.h"
#include "backend/gl/letterbox.h"

namespace engine {
class Engine;
}

namespace app {

/// One JSON object. Button centres are in CSS pixels from the canvas's top-left, `box` being
/// where the picture sits on the canvas; `work` holds the milliseconds each frame took to run.
std::string PageStateJson(engine::Engine& engine, const backend::Letterbox& box,
                          const backend::FrameStats& work);

}  // namespace app
