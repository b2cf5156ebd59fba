// What levelcheck of one shipped level spends in its search for the four diamonds (the rest of
// its checks take well under a millisecond), the steps kept as the search keeps them and every
// step run (the search as it was, for comparison in the same run). The level editor runs the
// search on every change: it must stay within a few frames' time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/state.h"
#include "tools/levelcheck/diamond_search.h"
#include "tools/levelcheck/level_check.h"
#include "tools/levelcheck/private_checks.h"

namespace {

using zv::levelcheck::StepReuse;

void Search(benchmark::State& state, StepReuse reuse) {
  char name[16];
  std::snprintf(name, sizeof name, "%03dLEV.DAT", static_cast<int>(state.range(0)));
  zv::levelcheck::CheckMachine machine(ZV_DATA_DIR);
  // Loads the level into the game (and searches it once).
  const zv::levelcheck::LevelReport report = zv::levelcheck::CheckLevel(ZV_DATA_DIR, name);
  if (!report.search) {
    state.SkipWithError("the level was not searched");
    return;
  }
  const zv::State loaded = zv::game;
  long frames = 0;
  for (auto _ : state) {
    zv::game = loaded;
    frames = zv::levelcheck::SearchDiamonds(reuse).frames;
    benchmark::DoNotOptimize(frames);
  }
  state.counters["frames"] = static_cast<double>(frames);
}

void BM_Search(benchmark::State& state) { Search(state, StepReuse::kKept); }
BENCHMARK(BM_Search)->DenseRange(1, 9)->Unit(benchmark::kMillisecond);

void BM_SearchEveryStep(benchmark::State& state) { Search(state, StepReuse::kEvery); }
BENCHMARK(BM_SearchEveryStep)->Arg(1)->Arg(9)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
