// What a player's pile of demos costs the launcher: a shelf of copies of one demo from the
// archive (one in ten changed to claim a better score, so that it does not replay the same),
// with its index in place: Demos opened (the list), R pressed once every demo is verified (the
// records, with the replays they cost), and the return to the menu after a level (its demo
// filed, its check for the records left to run behind the menus); and the list the first time,
// with no index yet (every demo read, as every list did before there was one).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "launcher/demo_index.h"
#include "launcher/demo_shelf.h"
#include "launcher/demo_verdicts.h"
#include "launcher/records.h"
#include "launcher/recording.h"
#include "launcher/shelf_keeper.h"
#include "platform/environment/variables.h"
#include "platform/machine.h"

namespace {

namespace fs = std::filesystem;
using namespace zv::launcher;

std::string ArchiveDemo() {
  std::ifstream in(ZV_DEMO_FILE, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A game folder with `count` demos and a stand-in zorbsim (which the benchmarks never run).
class Shelf {
 public:
  explicit Shelf(int count) : dir_(fs::temp_directory_path() / ("zv-demos-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "Demos");
    std::ofstream(dir_ / "zorbsim") << "#!/bin/sh\nexit 0\n";
    fs::permissions(dir_ / "zorbsim", fs::perms::owner_all);
    const std::string genuine = ArchiveDemo();
    std::string boasting = genuine;
    const std::string score = "handoff 35\n 2 \r\n 1 \r\n 0 \r\n";
    boasting.replace(boasting.find(score), score.size(), "handoff 35\n 2 \r\n 1 \r\n 9 \r\n");
    for (int i = 0; i < count; ++i) {
      const bool boasts = i % 10 == 9;
      std::ofstream(dir_ / "Demos" / ((boasts ? "boast " : "demo ") + std::to_string(i) + ".zvdemo"), std::ios::binary)
          << (boasts ? boasting : genuine);
    }
    dos::M().folder = dos::GameFolder(dir_);
    ForgetVerdicts();
  }
  ~Shelf() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  dos::GameFolder game() const { return dos::GameFolder(dir_); }
  void DropIndex() const { fs::remove(dir_ / "Demos" / kIndexFile); }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

// The same shelf for each size all through the run.
Shelf& ShelfOf(int count) {
  static std::map<int, std::unique_ptr<Shelf>> shelves;
  auto& shelf = shelves[count];
  if (!shelf) shelf = std::make_unique<Shelf>(count);
  dos::M().folder = shelf->game();
  return *shelf;
}

// What the stand-in check says of a demo: the boasting ones do not replay the same.
long replays = 0;
const DemoCheck kCheck = [](const fs::path& demo) {
  ++replays;
  return demo.filename().string().rfind("boast", 0) != 0;
};

// Demos opened once every demo is verified: the list, and the keeper asked to check those it
// has no verdict of (none).
void BM_DemosList(benchmark::State& state) {
  const Shelf& shelf = ShelfOf(static_cast<int>(state.range(0)));
  for (const DemoEntry& demo : ListDemos(shelf.game())) {
    NoteVerdict(demo.identity, {CheckerBuild(), kCheck(demo.path) ? Verdict::kSame : Verdict::kDiffers, ""});
  }
  ListDemos(shelf.game());  // the index written with them
  ShelfKeeper keeper(shelf.game());
  std::size_t listed = 0;
  for (auto _ : state) {
    const std::vector<DemoEntry> demos = ListDemos(shelf.game());
    keeper.Check(demos);
    listed = demos.size();
  }
  state.counters["demos"] = static_cast<double>(listed);
  state.counters["checks_asked"] = static_cast<double>(keeper.Left());
}
BENCHMARK(BM_DemosList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DemosListWithoutIndex(benchmark::State& state) {
  const Shelf& shelf = ShelfOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    shelf.DropIndex();
    state.ResumeTiming();
    benchmark::DoNotOptimize(ListDemos(shelf.game()).size());
  }
}
BENCHMARK(BM_DemosListWithoutIndex)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RecordsOnceVerified(benchmark::State& state) {
  const Shelf& shelf = ShelfOf(static_cast<int>(state.range(0)));
  shelf.DropIndex();
  ForgetVerdicts();
  SettleRecords(shelf.game(), kCheck);  // every demo that claims a record verified once
  replays = 0;
  for (auto _ : state) benchmark::DoNotOptimize(SettleRecords(shelf.game(), kCheck).table.size());
  state.counters["replays_per_press"] = static_cast<double>(replays) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RecordsOnceVerified)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReturnAfterLevel(benchmark::State& state) {
  const Shelf& shelf = ShelfOf(static_cast<int>(state.range(0)));
  ListDemos(shelf.game());
  const std::string demo = ArchiveDemo();
  ShelfKeeper keeper(shelf.game());
  const KeeperInUse inUse(keeper);
  int level = 0;
  for (auto _ : state) {
    state.PauseTiming();
    DemoTake take(shelf.game(), "Bench");
    std::string folder;
    for (const std::string& setting : take.Setup().environment) {
      const std::string named = std::string(dos::kRecordVariable) + "=";
      if (setting.starts_with(named)) folder = setting.substr(named.size());
    }
    std::ofstream(fs::path(folder) / ("world-" + std::to_string(++level) + ".zvdemo"), std::ios::binary) << demo;
    state.ResumeTiming();
    benchmark::DoNotOptimize(take.Finish());
  }
  keeper.Stop();
}
BENCHMARK(BM_ReturnAfterLevel)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
