// Seeking in a demo of a whole level's 99 seconds (the archive's clock run out, 1,784 frames):
// the first run through that keeps the moments, and seeks to frames all over the run, each
// from the nearest moment before it. Goals: any seek within 30 ms, the moments of one demo
// within 8 MB. The counters give the mean and the slowest seek of the run and the memory the
// moments hold.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "demo/demo_file.h"
#include "engine/runner/main_sequence.h"
#include "platform/audio/steered_sound.h"
#include "platform/machine.h"
#include "steering/demo_host.h"
#include "steering/watched_run.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kDemo = fs::path(ZV_DEMOS_DIR) / "terminal-world01-out-of-time.zvdemo";

// The demo laid out in a folder in memory, as the viewer's, and attached, ready to run.
struct Theatre {
  zv::Demo demo = zv::ReadDemo(kDemo);
  dos::GameFolder folder = dos::GameFolder::InMemory();
  dos::DemoHost host{demo.seed, dos::KeyTimeline(demo.keys.timed, demo.keys.jumps, demo.keys.backs)};
  dos::SteeredSound sound;
  zv::WatchedRun run{demo, folder, kDemo.string(), zv::RunWorld, dos::M(), host, sound};
  dos::AttachedMachine attached{dos::M(), host, sound.fm(), sound.speaker(), &run};
  Theatre() { dos::M().folder = folder; }
};

void BM_FirstRunThrough(benchmark::State& state) {
  Theatre theatre;
  for (auto _ : state) benchmark::DoNotOptimize(theatre.run.Index().status);
  state.counters["frames"] = static_cast<double>(theatre.run.frameEnds().size());
  state.counters["moments"] = static_cast<double>(theatre.run.MomentsKept());
  state.counters["moments_MB"] = static_cast<double>(theatre.run.MomentBytes()) / 1e6;
}
BENCHMARK(BM_FirstRunThrough)->Unit(benchmark::kMillisecond);

// Seeks to frames drawn at random over the whole run, one after another, as a player jumping
// about does; each is timed from the key to the frame shown.
void BM_SeekAnywhere(benchmark::State& state) {
  Theatre theatre;
  theatre.run.Index();
  const long frames = static_cast<long>(theatre.run.frameEnds().size());
  std::mt19937 pick(2718);
  constexpr int kSeeksARun = 200;
  double slowest = 0, total = 0;
  long seeks = 0;
  for (auto _ : state) {
    int left = kSeeksARun;
    Clock::time_point asked = Clock::now();
    theatre.run.arrived = [&] {
      const double took = std::chrono::duration<double>(Clock::now() - asked).count();
      slowest = std::max(slowest, took);
      total += took;
      ++seeks;
      if (--left == 0) throw dos::RunStopped{0};  // enough: the run goes no further
      asked = Clock::now();
      theatre.run.SeekTo(std::uniform_int_distribution<long>(0, frames - 1)(pick));
    };
    theatre.run.Play(std::uniform_int_distribution<long>(0, frames - 1)(pick));
  }
  state.counters["mean_seek_ms"] = total / static_cast<double>(seeks) * 1e3;
  state.counters["slowest_seek_ms"] = slowest * 1e3;
}
BENCHMARK(BM_SeekAnywhere)->Unit(benchmark::kMillisecond);

// The seek that runs furthest headless: to the frame just before a kept moment, from the one
// before that, and back, again and again.
void BM_SeekFarthestFromAMoment(benchmark::State& state) {
  Theatre theatre;
  theatre.run.Index();
  const long frames = static_cast<long>(theatre.run.frameEnds().size());
  double slowest = 0;
  for (auto _ : state) {
    int left = 50;
    long to = frames - 2;
    Clock::time_point asked = Clock::now();
    theatre.run.arrived = [&] {
      slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - asked).count());
      if (--left == 0) throw dos::RunStopped{0};
      to = to > 40 ? to - 16 : frames - 2;
      asked = Clock::now();
      theatre.run.SeekTo(to - to % 16 + 15);
    };
    theatre.run.Play(to);
  }
  state.counters["slowest_seek_ms"] = slowest * 1e3;
}
BENCHMARK(BM_SeekFarthestFromAMoment)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
