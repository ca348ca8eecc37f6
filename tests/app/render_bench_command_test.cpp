// The render benchmark: its command line, and short runs in a window (under xvfb-run) that report
// frame times by span, GL counts and the zombies in view.
#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>

#include "app/cli/render_bench_command.h"
#include "engine/platform/analytics.h"
#include "engine/platform/data_folder.h"
#include "support/temp_folder.h"

namespace {

// Checks the render benchmark from its command line to its report. The parsing test fills a
// RenderBenchOptions from text and needs no display; the two run tests fill one by hand, pass it
// to RunRenderBench and compare the report with the scene asked for, and they skip where no window
// can open. The fixture points the data folder at a temporary one for the length of each test, so
// a run works on a folder of its own.
class RenderBenchTest : public ::testing::Test {
 protected:
  // `folder` is constructed before this body runs, so its path is ready for the override.
  RenderBenchTest() {
    engine::DataFolder::SetOverride(folder.Path());
    engine::Analytics::ResetForTests();
  }
  // Members are destroyed after this body, so the override is lifted while the folder still
  // exists.
  ~RenderBenchTest() override { engine::DataFolder::ResetForTests(); }

  // An unset and an empty DISPLAY both count as no window, and so does a build without the window
  // backend.
  static bool HaveWindow() {
    const char* display = std::getenv("DISPLAY");
#if HORDE_HAS_WINDOW
    return display && *display;
#else
    (void)display;
    return false;
#endif
  }

  test::TempFolder folder;
};

TEST_F(RenderBenchTest, TheCommandLineTakesTheSceneSizeAndSeconds) {
  CLI::App cli;
  CLI::App* bench = cli.add_subcommand("bench");
  app::RenderBenchOptions options;
  CLI::App& render = app::AddRenderBenchCommand(*bench, options);
  // The `true` tells CLI11 that the text starts with the program's name, which it then strips
  // before parsing.
  cli.parse("horde-highway bench render --zombies-in-view 300 --size 1080x1920 --seconds 12 --seed 4 --json",
            true);
  EXPECT_TRUE(render.parsed());
  EXPECT_EQ(options.zombiesInView, 300);
  EXPECT_EQ(options.size, "1080x1920");
  EXPECT_FLOAT_EQ(options.seconds, 12.0f);
  EXPECT_EQ(options.seed, 4u);
  EXPECT_TRUE(options.json);

  const char* rejected[] = {
      "horde-highway bench render --zombies-in-view 300 --level 3",  // one scene or the other
      "horde-highway bench render --zombies-in-view 0",
      "horde-highway bench render --seconds 0.5",
  };
  // A fresh app for each line, so that no option parsed before can affect the next.
  for (const char* line : rejected) {
    CLI::App other;
    app::RenderBenchOptions ignored;
    app::AddRenderBenchCommand(*other.add_subcommand("bench"), ignored);
    EXPECT_THROW(other.parse(line, true), CLI::ParseError) << line;
  }
}

TEST_F(RenderBenchTest, AHordeRunReportsEverySpanAndWhatTheFramesDrew) {
  if (!HaveWindow()) GTEST_SKIP() << "no DISPLAY: run under xvfb-run -a -s \"-screen 0 1280x1024x24\"";
  app::RenderBenchOptions options;
  options.zombiesInView = 150;
  options.size = "270x480";
  options.seconds = 4.0f;
  options.paced = false;
  options.hidden = true;
  std::string error;
  const app::RenderBenchReport report = app::RunRenderBench(options, &error);
  ASSERT_EQ(report.result, "played") << error;
  // The length is counted in frames of 1/60 s, even unpaced: 4.0 s gives 240 frames.
  EXPECT_EQ(report.frames, 240u);
  EXPECT_EQ(report.width, 270);
  EXPECT_EQ(report.height, 480);
  // 240 frames close exactly one span, frames 1 to 240 inclusive; the 120 frames of the level run
  // below close none.
  ASSERT_EQ(report.spans.size(), 1u);
  EXPECT_EQ(report.spans[0].first, 1u);
  EXPECT_EQ(report.spans[0].last, 240u);
  EXPECT_GT(report.p50Ms, 0.0f);
  EXPECT_LE(report.p50Ms, report.p99Ms);
  EXPECT_LE(report.p99Ms, report.worstMs);
  // The crowd asked for is a target, not an exact count: for 150, anything above half and below
  // double passes.
  EXPECT_GT(report.zombiesInView, 75) << report.ToText();
  EXPECT_LT(report.zombiesInView, 300) << report.ToText();
  // Every zombie has nine primitives of dozens of triangles each.
  EXPECT_GT(report.triangles, 20u * static_cast<size_t>(report.zombiesInView)) << report.ToText();
  EXPECT_GT(report.vertices, 0u);
  EXPECT_GT(report.drawCalls, 3);
  EXPECT_GT(report.cpuSubmitMs, 0.0f);

  const auto json = nlohmann::json::parse(report.ToJson());
  for (const char* key : {"p50_ms", "worst_p99_ms", "draw_calls", "triangles", "vertices", "cpu_submit_ms",
                          "zombies_in_view", "spans"})
    EXPECT_TRUE(json.contains(key)) << key;
  EXPECT_EQ(json["spans"].size(), 1u);
  EXPECT_EQ(json["triangles"], report.triangles);
}

TEST_F(RenderBenchTest, ALevelRunPlaysTheShippedLevel) {
  if (!HaveWindow()) GTEST_SKIP() << "no DISPLAY: run under xvfb-run -a -s \"-screen 0 1280x1024x24\"";
  app::RenderBenchOptions options;
  options.level = 2;
  options.size = "270x480";
  options.seconds = 2.0f;
  options.paced = false;
  options.hidden = true;
  std::string error;
  const app::RenderBenchReport report = app::RunRenderBench(options, &error);
  ASSERT_EQ(report.result, "played") << error;
  EXPECT_EQ(report.scene, "level 2");
  EXPECT_EQ(report.frames, 120u);
  EXPECT_TRUE(report.spans.empty()) << "no span closes in 120 frames";
  EXPECT_GT(report.triangles, 0u);
  EXPECT_LT(report.zombiesInView, 15) << "level 2 has 14 zombies";
}

}  // namespace
