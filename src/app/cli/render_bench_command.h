// `horde-highway bench render`: plays a shipped level, or a road dense enough to keep N zombies
// awake in view, in a real window at a fixed 60 Hz, and reports what drawing the frames cost.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/bench/frame_spans.h"

namespace CLI {
class App;
}

namespace app {

struct RenderBenchOptions {
  /// Zombies to keep awake in view on a long road; 0 plays `level` instead.
  int zombiesInView = 0;
  int level = 10;
  std::string size = "540x960";
  float seconds = 20.0f;
  uint32_t seed = 1;
  bool json = false;
  /// Frames wait out their 1/60 s as in the game; tests turn it off to run faster.
  bool paced = true;
  /// Tests draw in a hidden window, so that theirs never takes another test's clicks.
  bool hidden = false;
};

struct RenderBenchReport {
  std::string scene;   // "level 10", "300 zombies in view"
  std::string result;  // "played"; "ended" when play stopped before the time was up; "no_play"
  std::string gl;      // the driver's version and device
  int width = 0, height = 0;
  uint64_t frames = 0;
  std::vector<FrameSpan> spans;
  // Frame times (ms) over every timed frame, and the worst span's p99.
  float p50Ms = 0.0f, p99Ms = 0.0f, worstP99Ms = 0.0f, worstMs = 0.0f;
  // Per frame, medians over the timed frames.
  int drawCalls = 0;
  size_t triangles = 0, vertices = 0;
  int zombiesInView = 0;
  float cpuSubmitMs = 0.0f, cpuSubmitP99Ms = 0.0f;

  /// The spans, one line each, then one line of key=value figures.
  std::string ToText() const;
  std::string ToJson() const;
};

/// Adds `render` under the `bench` command.
CLI::App& AddRenderBenchCommand(CLI::App& bench, RenderBenchOptions& options);
/// Runs the benchmark in a window. `error` is set (and the report's result is "no_play") when no
/// window opens or play never begins.
RenderBenchReport RunRenderBench(const RenderBenchOptions& options, std::string* error);
/// Prints the report; 1 when play never began, exit_code::kNoWindow without a window.
int RunRenderBenchCommand(const std::string& dataDir, const RenderBenchOptions& options);

}  // namespace app
