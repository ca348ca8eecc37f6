// The horde benchmark command: time each frame of play, then sum up.
#include "app/cli/bench_command.h"
#include "app/cli/number_range.h"

#include <CLI/CLI.hpp>

#include <sys/resource.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/bench/horde_bench.h"
#include "app/cli/exit_codes.h"
#include "app/run/headless_run.h"
#include "engine/math/percentile.h"
#include "engine/platform/data_folder.h"

namespace app {

namespace {

// Gives the high-water mark of the whole process, so setup counts toward it as well as play. The
// struct starts zeroed, so a failed getrusage gives 0.
double PeakRssMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports KiB
}

/// `value` to `decimals` places; the division keeps 65.1 from printing as 65.10000000000001.
double Round(double value, int decimals) {
  // For example, 65.14 to 1 place: scale is 10, 651.4 rounds to 651, and 651 / 10 gives 65.1.
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

}  // namespace

// Returns `bench` and not `horde`, so that the caller can hang further benchmarks below it and ask
// whether any of them was parsed. The options are bound by reference: `options` must outlive the
// parse.
CLI::App& AddBenchCommand(CLI::App& parent, BenchOptions& options) {
  CLI::App* bench =
      parent.add_subcommand("bench", "Measure the game: headless frames, or drawing in a window");
  // Exactly one benchmark must be named; a bare `bench` is a parse error and never reaches
  // RunBench.
  bench->require_subcommand(1);
  CLI::App* horde =
      bench->add_subcommand("horde", "Drive through N zombies with both guns; time every frame of play");
  // This range does not bound the memory by itself, since the spacing counts too; RunBench checks
  // the two together.
  horde->add_option("--zombies", options.zombies, "Zombies along the road")->check(WholeNumberIn(0, 1000000));
  horde->add_option("--seconds", options.seconds, "Simulated seconds of play to time")
      ->check(NumberIn(0.1, 3600.0));
  horde->add_option("--seed", options.seed, "Seed of the shared random generator")->check(SeedNumber());
  horde
      ->add_option("--spacing", options.spacing,
                   "Units of road per zombie (the shipped levels have 12 or more)")
      ->check(NumberIn(0.5, 1000.0));
  horde->add_flag("--json", options.json, "Print the report as one JSON object");
  return *bench;
}

BenchReport RunHordeBench(const BenchOptions& options) {
  using Clock = std::chrono::steady_clock;
  BenchReport report;
  report.zombies = options.zombies;
  report.seed = options.seed;
  report.spacing = options.spacing;

  // Setup has a clock of its own, covering the constructor and Begin, so that loading never weighs
  // on the frame times.
  const auto setupStart = Clock::now();
  HordeBench bench({options.zombies, options.seconds, options.seed, options.spacing});
  const bool playing = bench.Begin();
  report.setupMs = std::chrono::duration<double, std::milli>(Clock::now() - setupStart).count();
  // The timing fields stay at zero here; RunBench turns this result into a failing exit code.
  if (!playing) {
    report.result = "no_play";
    return report;
  }

  const uint64_t frames = HeadlessFrames(options.seconds);
  std::vector<double> micros;
  // Room for every sample is taken up front, so that no reallocation falls inside a timed frame.
  micros.reserve(frames);
  auto start = Clock::now();
  // Each sample is the time from the last reading of `start` to the end of a frame. The clock
  // restarts after the push, which keeps storing the sample out of the next one. Returning false
  // once play is over ends the run early.
  RunHeadlessFrames(bench.engine(), frames, [&] {
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    start = Clock::now();
    return bench.Playing();
  });
  // Fewer samples than asked for means that play stopped early. Play that stops on the very last
  // frame still counts as "played".
  report.result = micros.size() == frames ? "played" : "ended";
  report.frames = micros.size();
  report.simSeconds = static_cast<double>(micros.size()) * kHeadlessFrame;
  // Without a sample there is nothing to divide by or rank, so the figures stay 0.
  if (!micros.empty()) {
    double total = 0.0;
    for (double m : micros) total += m;
    report.meanMicros = total / static_cast<double>(micros.size());
    // Frames per second of real time: 600 frames that took 300000 microseconds in all give 2000,
    // with a mean of 500.
    report.framesPerSecond = total > 0.0 ? 1e6 * static_cast<double>(micros.size()) / total : 0.0;
    report.p99Micros = engine::Percentile(micros, 99.0);
  }
  report.zombiesKilled = bench.ZombiesKilled();
  report.zombiesAwake = bench.ZombiesAwake();
  report.carZ = bench.CarZ();
  report.peakRssMiB = PeakRssMiB();
  return report;
}

int RunBench(const std::string& dataDir, const BenchOptions& options) {
  if (!dataDir.empty()) engine::DataFolder::SetOverride(dataDir);
  const HordeBenchSetup setup{options.zombies, options.seconds, options.seed, options.spacing};
  // The estimate comes before anything is built, so a horde too large is refused instead of
  // exhausting memory.
  if (const double bytes = HordeBenchBytes(setup); bytes > kMaxHordeBenchBytes) {
    // The division gives gigabytes only because the limit is 1 GB; another limit would need
    // another divisor and another text.
    std::fprintf(
        stderr,
        "horde-highway: --zombies %d at a spacing of %g would need about %.1f GB of memory, more than "
        "the 1 GB a bench may take: at most %d zombies at that spacing\n",
        options.zombies, options.spacing, bytes / kMaxHordeBenchBytes, MaxHordeBenchZombies(setup));
    return exit_code::kUsageError;
  }
  const BenchReport report = RunHordeBench(options);
  // The report is printed even when play never began. A run that "ended" early still exits with 0.
  std::printf("%s\n", options.json ? report.ToJson().c_str() : report.ToLine().c_str());
  return report.result == "no_play" ? exit_code::kFailed : 0;
}

std::string BenchReport::ToLine() const {
  return fmt::format(
      "bench=horde zombies={} spacing={:g} result={} frames={} sim_seconds={:.2f} sim_fps={:.0f} "
      "mean_us={:.1f} "
      "p99_us={:.1f} peak_rss_mib={:.1f} setup_ms={:.0f} zombies_killed={} zombies_awake={} car_z={:.1f} "
      "seed={}",
      zombies, spacing, result, frames, simSeconds, framesPerSecond, meanMicros, p99Micros, peakRssMiB,
      setupMs, zombiesKilled, zombiesAwake, carZ, seed);
}

// The ordered type keeps the keys as listed here, the same names and order as ToLine; change both
// together.
std::string BenchReport::ToJson() const {
  nlohmann::ordered_json json = {
      {"bench", "horde"},
      {"zombies", zombies},
      {"spacing", spacing},
      {"result", result},
      {"frames", frames},
      {"sim_seconds", Round(simSeconds, 2)},
      {"sim_fps", Round(framesPerSecond, 0)},
      {"mean_us", Round(meanMicros, 1)},
      {"p99_us", Round(p99Micros, 1)},
      {"peak_rss_mib", Round(peakRssMiB, 1)},
      {"setup_ms", Round(setupMs, 0)},
      {"zombies_killed", zombiesKilled},
      {"zombies_awake", zombiesAwake},
      {"car_z", Round(carZ, 1)},
      {"seed", seed},
  };
  return json.dump();
}

}  // namespace app
