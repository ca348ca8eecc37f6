// What the page tells about the game, read-only, for its tests and measurements: the scene, the
// game state, the level and coins, the car's sideways place, which panels show, where the shown
// buttons are on the canvas, the frame times, and how many pictures were drawn and shown.
#pragma once

#include <string>

#include "backend/gl/frame_stats.h"
#include "backend/gl/letterbox.h"

namespace engine {
class Engine;
}

namespace app {

/// Pictures since the start: drawn, and put into the canvas (a GPU slower than the frames shows
/// fewer than the frames run).
struct PagePictures {
  int drawn = 0;
  int shown = 0;
};

/// One JSON object. Button centres are in CSS pixels from the canvas's top-left, `box` being
/// where the picture sits on the canvas; `work` holds the milliseconds each frame took to run.
std::string PageStateJson(engine::Engine& engine, const backend::Letterbox& box,
                          const backend::FrameStats& work, PagePictures pictures);

}  // namespace app
