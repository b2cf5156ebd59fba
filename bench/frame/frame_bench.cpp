// The cost of one frame of play (SweepActors, UpdatePlayer, AdvancePatterns) on a busy level
// of more than 60 actors, drawn into the screen model with no presenter. Reported as time per
// frame, as the share of the frame period it takes, and as heap allocations per frame (none
// is the only good figure: a frame works on the program-wide state and the fixed grid). The
// busy frame's ratio to a frame of the same walls without actors, measured in the same run,
// is printed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/actors/actors.h"
#include "engine/display/draw.h"
#include "engine/play/play.h"
#include "engine/state.h"
#include "engine/variant.h"
#include "platform/clock/pc_clock.h"
#include "platform/machine.h"
#include "platform/sound_parts.h"
#include "platform/virtual/virtual_host.h"
#include "platform/virtual/virtual_sound.h"
#include "bench/support/baseline_ratio.h"
#include "tests/support/counting_heap.h"

namespace {

constexpr double kFramePeriodSeconds =
    static_cast<double>(dos::kFramePeriodCycles) / static_cast<double>(dos::kTimerClockHz);

// A walled level with five platforms of walkers, a field of rovers, stars, chasers and two
// pairs of teleporters: 83 actors (55 walkers, 6 rovers, 12 stars, 10 chasers).
void BuildBusyLevel() {
  using zv::game;
  game = zv::State{};
  zv::variant = zv::RunnerVariant{};
  auto set = [](int col, int row, const char* code) { game.grid.Set(col, row, zv::CellCode(code)); };
  game.grid.Clear();
  for (int row = 2; row <= 22; ++row) {
    for (int col = 1; col <= 78; ++col) {
      const bool wall = row == 2 || row == 22 || col == 1 || col == 78;
      set(col, row, wall ? "1" : "0");
    }
  }
  int actors = 0;
  for (int platform = 0; platform < 5; ++platform) {
    const int row = 5 + 3 * platform;
    for (int col = 3; col <= 36; ++col) set(col, row + 1, "1");
    for (int col = 4; col <= 34; col += 3, ++actors) set(col, row, "S");
  }
  for (int col = 42; col <= 72; col += 6) {
    set(col, 4, "?");
    set(col, 9, "*");
    set(col + 2, 14, "*");
    actors += 3;
  }
  for (int col = 40; col <= 76; col += 4, ++actors) set(col, 20, "=");
  set(38, 3, "I");
  set(76, 3, "O");
  set(38, 21, "I");
  set(76, 17, "O");
  set(20, 21, "^");
  set(21, 21, "~");
  if (actors < 60) std::abort();
  game.playerCol = 60;
  game.playerRow = 21;
  game.soundSetting = "OFF";
}

// The same walls with no actors, the fixed baseline: a frame in which the sweep finds nothing
// to move or redraw, and the player's step is all the work.
void BuildEmptyLevel() {
  BuildBusyLevel();
  for (int row = 2; row <= 22; ++row) {
    for (int col = 1; col <= 78; ++col) {
      const zv::CellCode& cell = zv::game.grid(col, row);
      if (cell != zv::CellCode("1")) zv::game.grid.Set(col, row, zv::CellCode("0"));
    }
  }
}

void RunFrames(benchmark::State& state, void (*build)()) {
  dos::VirtualHost host(1);
  std::unique_ptr<dos::SoundParts> sound = dos::OpenVirtualSound(host, std::nullopt);
  dos::Machine& machine = dos::M();
  dos::AttachedMachine attached(machine, host, sound->fm(), sound->speaker());
  build();
  // Let the chasers reach the player and the first hits pass before measuring.
  for (int frame = 0; frame < 2000; ++frame) {
    zv::SweepActors();
    zv::UpdatePlayer();
    zv::game.frameCount += 1;
    zv::AdvancePatterns();
  }
  const long before = zv::test::heapAllocations.load();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    zv::SweepActors();
    zv::UpdatePlayer();
    zv::game.frameCount += 1;
    zv::AdvancePatterns();
    benchmark::ClobberMemory();
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  const long allocated = zv::test::heapAllocations.load() - before;
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocated) / frames;
  // The share of the frame period (one PC tick, about 55 ms) that the work of a frame takes,
  // in parts per million: 100 is a ten-thousandth of the frame.
  state.counters["frame_period_ppm"] = elapsed.count() / frames / kFramePeriodSeconds * 1e6;
}

void BM_Frame(benchmark::State& state) { RunFrames(state, BuildBusyLevel); }
void BM_FrameWithoutActors(benchmark::State& state) { RunFrames(state, BuildEmptyLevel); }
// One tile drawn into the screen model: the unit of a frame's drawing (a moving actor draws
// two, every star and teleporter one).
void BM_DrawTile(benchmark::State& state) {
  dos::VirtualHost host(1);
  std::unique_ptr<dos::SoundParts> sound = dos::OpenVirtualSound(host, std::nullopt);
  dos::Machine& machine = dos::M();
  dos::AttachedMachine attached(machine, host, sound->fm(), sound->speaker());
  BuildBusyLevel();
  int col = 4;
  for (auto _ : state) {
    zv::DrawTile(col, 5);  // the walkers' row: walkers and ground
    col = col == 34 ? 4 : col + 1;
  }
}

// On a shared machine the fastest of several runs is the figure of the work itself.
double Fastest(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

BENCHMARK(BM_Frame)->Unit(benchmark::kNanosecond)->Repetitions(5)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_FrameWithoutActors)->Unit(benchmark::kNanosecond)->Repetitions(5)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_DrawTile)->Unit(benchmark::kNanosecond)->Repetitions(5)->ComputeStatistics("min", Fastest);

}  // namespace

int main(int argc, char** argv) {
  return zv::bench::RunWithRatios(argc, argv, {{"BM_Frame", "BM_FrameWithoutActors", "a busy frame under 2.5 us"}});
}
