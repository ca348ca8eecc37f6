// The render benchmark: the game in a window at a fixed 60 Hz, every frame's time and GL counts.
#include "app/cli/render_bench_command.h"
#include "app/cli/number_range.h"

#include <CLI/CLI.hpp>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/bench/horde_bench.h"
#include "app/cli/exit_codes.h"
#include "app/cli/window_size_option.h"
#include "app/run/headless_frames.h"
#include "app/run/window_play.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/scene.h"
#include "engine/math/percentile.h"
#include "engine/platform/data_folder.h"
#include "engine/render/renderer.h"
#include "game/zombies/ZombieMesh.h"

#if HORDE_HAS_WINDOW
#include "backend/sdl/window.h"
#include "game/core/Data.h"
#endif

namespace app {

namespace {

// The float is widened before scaling, so the JSON carries a short double: 16.6667 becomes 1667
// hundredths, then 16.67. Rounding in float would print a tail of stray digits.
double Round2(float value) {
  return std::round(static_cast<double>(value) * 100.0) / 100.0;
}

// A zombie count above 0 wins over the level, the same test as in SetupFor, so the name in the
// report matches the road that was driven.
std::string SceneName(const RenderBenchOptions& options) {
  return options.zombiesInView > 0 ? fmt::format("{} zombies in view", options.zombiesInView)
                                   : fmt::format("level {}", options.level);
}

#if HORDE_HAS_WINDOW

HordeBenchSetup SetupFor(const RenderBenchOptions& options) {
  if (options.zombiesInView > 0) return HordeRoadInView(options.zombiesInView, options.seconds, options.seed);
  HordeBenchSetup setup;
  setup.seed = options.seed;
  setup.seconds = options.seconds;
  setup.level = options.level;
  setup.zombies = 0;
  return setup;
}

#endif

}  // namespace

// --zombies-in-view is added first because --level needs its option pointer for excludes; giving
// both is a parse error. The count must be at least 1, which leaves 0 free to mean "not given" in
// SceneName and SetupFor.
CLI::App& AddRenderBenchCommand(CLI::App& bench, RenderBenchOptions& options) {
  CLI::App* render = bench.add_subcommand(
      "render", "Play in a window at 60 Hz and report frame times, draw calls, triangles and submit time");
  CLI::Option* zombies = render
                             ->add_option("--zombies-in-view", options.zombiesInView,
                                          "Drive a road dense enough to keep about N zombies awake in view")
                             ->check(WholeNumberIn(1, 5000));
  render->add_option("--level", options.level, "Shipped level to play (default 10)")
      ->check(WholeNumberIn(1, game::kMaxLevel))
      ->excludes(zombies);
  AddWindowSizeOption(*render, options.size, "Window size in pixels (default 540x960)");
  render->add_option("--seconds", options.seconds, "Seconds of play to time (default 20)")
      ->check(NumberIn(1.0, 3600.0));
  render->add_option("--seed", options.seed, "Seed of the shared random generator")->check(SeedNumber());
  render->add_flag("--json", options.json, "Print the report as one JSON object");
  return *render;
}

// The result starts as "no_play" and changes only after the frames have run, so each early return
// leaves it for RunRenderBenchCommand to recognize. `gl` tells the cases apart: it is still empty
// when no window opened.
RenderBenchReport RunRenderBench(const RenderBenchOptions& options, std::string* error) {
  RenderBenchReport report;
  report.scene = SceneName(options);
  report.result = "no_play";
#if HORDE_HAS_WINDOW
  // The bench owns the engine that the window refers to, so it is built first and, in reverse
  // order, destroyed last.
  HordeBench bench(SetupFor(options));
  engine::Engine& engine = bench.engine();

  backend::WindowOptions windowOptions;
  ParseSize(options.size, windowOptions.width, windowOptions.height);
  windowOptions.vsync = false;  // frames are paced to 60 Hz; a blocking swap would hide their cost
  windowOptions.paced = options.paced;
  windowOptions.hidden = options.hidden;
  windowOptions.title = "Horde Highway: bench render";
  backend::Window window(engine);
  if (!window.Open(windowOptions, error)) return report;
  report.gl = window.glVersion();
  // The size is read from the render target and not from the options, so the report gives what was
  // really drawn.
  report.width = window.renderer().target().width();
  report.height = window.renderer().target().height();

  // The boot to play is not timed, nor drawn.
  engine.RemoveSystem(&window.renderer());
  const bool playing = bench.Begin();
  // The renderer goes back in before the check of `playing`, so the engine has it again on the
  // early return too.
  engine.AddSystem(&window.renderer());
  if (!playing) {
    if (error) *error = "play never began";
    return report;
  }
  // The meshes are gathered once, before timing, to keep the scene search out of the measured
  // frames. Handles are stored instead of pointers, as a zombie may be destroyed during play.
  std::vector<engine::Handle<engine::Renderer>> zombieMeshes;
  for (game::ZombieMesh* mesh : engine.scene().FindObjectsOfType<game::ZombieMesh>(true))
    if (auto* renderer = mesh->GetComponent<engine::Renderer>()) zombieMeshes.emplace_back(renderer);

  const uint64_t frames = HeadlessFrames(options.seconds);
  FrameSpans spans;
  std::vector<float> times, submits;
  std::vector<int> drawCalls, zombiesInView;
  std::vector<size_t> triangles, vertices;
  // Space for the timings is set aside now, so these two vectors do not reallocate in the middle
  // of a measured run.
  for (std::vector<float>* v : {&times, &submits}) v->reserve(frames);
  // The first frame shows the last boot frame's time: it warms up and is not counted.
  uint64_t frame = 0;
  backend::RunWindowFrames(
      window,
      [&](float) {
        // `frame` counts drawn frames and rises in the callback below. With 1200 frames wanted,
        // steps run for 0 to 1200, which is 1201 in all; the first is dropped and 1200 timings
        // remain. The loop also stops when play ends early.
        if (frame > frames || !bench.Playing()) return false;
        bench.Step();
        return true;
      },
      [&] {
        if (frame++ == 0) return;
        // The counters and the latest time are read after the frame is drawn, so all the lists
        // grow together and one index means the same frame in each.
        const backend::RenderCounters& drawn = window.renderer().counters();
        times.push_back(window.stats().latest());
        spans.Add(times.back());
        submits.push_back(drawn.submitMs);
        drawCalls.push_back(drawn.drawCalls);
        triangles.push_back(drawn.triangles);
        vertices.push_back(drawn.vertices);
        int seen = 0;
        // The handle is tested first, so a destroyed mesh adds 0 and is not dereferenced.
        for (const auto& mesh : zombieMeshes) seen += mesh && mesh->isVisible();
        zombiesInView.push_back(seen);
      });
  window.Close();

  // Only a full set of timings counts as "played". If play or the window ended sooner the result
  // is "ended", and the figures below cover the frames there were.
  report.result = times.size() == frames ? "played" : "ended";
  report.frames = times.size();
  report.spans = spans.spans();
  report.p50Ms = engine::Percentile(times, 50.0);
  report.p99Ms = engine::Percentile(times, 99.0);
  report.worstP99Ms = spans.WorstP99();
  // max_element returns the end iterator for an empty list, which must not be dereferenced, so no
  // frames gives 0.
  report.worstMs = times.empty() ? 0.0f : *std::max_element(times.begin(), times.end());
  // Medians describe the usual frame: one crowded moment does not shift them as it would an
  // average.
  report.drawCalls = engine::Median(drawCalls);
  report.triangles = engine::Median(triangles);
  report.vertices = engine::Median(vertices);
  report.zombiesInView = engine::Median(zombiesInView);
  report.cpuSubmitMs = engine::Percentile(submits, 50.0);
  report.cpuSubmitP99Ms = engine::Percentile(submits, 99.0);
#else
  // The result stays "no_play" and `gl` empty, so the command exits with kNoWindow, as it does
  // when opening fails.
  if (error) *error = "this build has no window (configure with -DHORDE_HEADLESS=OFF)";
#endif
  return report;
}

// The folder override is set before RunRenderBench builds the engine, so nothing in the run starts
// with the default folder.
int RunRenderBenchCommand(const std::string& dataDir, const RenderBenchOptions& options) {
  if (!dataDir.empty()) engine::DataFolder::SetOverride(dataDir);
  std::string error;
  const RenderBenchReport report = RunRenderBench(options, &error);
  if (report.result == "no_play") {
    std::fprintf(stderr, "horde-highway: bench render: %s\n", error.c_str());
    // A GL version in the report proves that the window opened, so the fault lay in starting play:
    // kFailed. Without one it is kNoWindow. A run that "ended" early is still printed and returns
    // 0.
    return report.gl.empty() ? exit_code::kNoWindow : exit_code::kFailed;
  }
  std::printf("%s\n", options.json ? report.ToJson().c_str() : report.ToText().c_str());
  return 0;
}

// One line per span comes first and the summary is the last line, without a newline; the caller
// adds it. The summary is one row of key=value pairs, with the scene quoted because its name has
// spaces.
std::string RenderBenchReport::ToText() const {
  std::string text;
  for (const FrameSpan& span : spans) text += span.ToLine() + "\n";
  text += fmt::format(
      "bench=render scene=\"{}\" size={}x{} result={} frames={} p50_ms={:.2f} p99_ms={:.2f} "
      "worst_p99_ms={:.2f} worst_ms={:.2f} draw_calls={} triangles={} vertices={} cpu_submit_ms={:.2f} "
      "cpu_submit_p99_ms={:.2f} zombies_in_view={}",
      scene, width, height, result, frames, p50Ms, p99Ms, worstP99Ms, worstMs, drawCalls, triangles, vertices,
      cpuSubmitMs, cpuSubmitP99Ms, zombiesInView);
  return text;
}

std::string RenderBenchReport::ToJson() const {
  nlohmann::ordered_json spanList = nlohmann::ordered_json::array();
  // Span times get the same two decimals as the totals, so the two can be compared directly.
  for (const FrameSpan& span : spans)
    spanList.push_back({{"first", span.first},
                        {"last", span.last},
                        {"p50_ms", Round2(span.p50)},
                        {"p99_ms", Round2(span.p99)},
                        {"worst_ms", Round2(span.worst)}});
  const nlohmann::ordered_json json = {
      {"bench", "render"},
      {"scene", scene},
      {"width", width},
      {"height", height},
      {"gl", gl},
      {"result", result},
      {"frames", frames},
      {"p50_ms", Round2(p50Ms)},
      {"p99_ms", Round2(p99Ms)},
      {"worst_p99_ms", Round2(worstP99Ms)},
      {"worst_ms", Round2(worstMs)},
      {"draw_calls", drawCalls},
      {"triangles", triangles},
      {"vertices", vertices},
      {"cpu_submit_ms", Round2(cpuSubmitMs)},
      {"cpu_submit_p99_ms", Round2(cpuSubmitP99Ms)},
      {"zombies_in_view", zombiesInView},
      {"spans", spanList},
  };
  // dump without an indent keeps the report on a single line, in the order the keys are written
  // above.
  return json.dump();
}

}  // namespace app
