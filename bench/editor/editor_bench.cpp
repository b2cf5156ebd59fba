// What an edit costs in Make Levels, per shipped world: a cell painted and the level checked
// again by levelcheck's own checks without the searches (the goal: 5 ms at most an edit), and
// the editor's screen drawn into the screen model. The searches behind the drawing (the
// diamonds, then the bot's par) are measured by the longest piece they take between two looks
// for keys: what a key may wait at most.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "editor/aside_machine.h"
#include "editor/level_checks.h"
#include "editor/level_editing.h"
#include "editor/level_text.h"
#include "engine/runner/level_file.h"
#include "launcher/editor_view.h"
#include "platform/machine.h"
#include "platform/sound_parts.h"
#include "platform/virtual/virtual_host.h"
#include "platform/virtual/virtual_sound.h"

namespace {

namespace fs = std::filesystem;
using zv::editor::LevelText;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

LevelText Shipped(int world) { return LevelText::Parse(ReadAll(fs::path(ZV_DATA_DIR) / zv::LevelFileName(world))); }

zv::editor::CheckPlace Place(int world) { return {zv::LevelFileName(world), ZV_DATA_DIR}; }

// A cell painted (a wall, then open ground again: every edit a change) and the level checked.
void BM_CheckAfterEdit(benchmark::State& state) {
  const int world = static_cast<int>(state.range(0));
  zv::editor::LevelEditing editing(Shipped(world));
  zv::editor::AsideMachine aside;
  const zv::editor::CheckPlace place = Place(world);
  bool wall = false;
  for (auto _ : state) {
    editing.Paint({40, 5}, (wall = !wall) ? '1' : '0');
    zv::editor::QuickVerdict verdict;
    aside.Run([&] { verdict = zv::editor::CheckQuickly(editing.level(), place); });
    benchmark::DoNotOptimize(verdict);
  }
  state.counters["goal_ms"] = 5;
}
BENCHMARK(BM_CheckAfterEdit)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

void BM_DrawEditor(benchmark::State& state) {
  dos::VirtualHost host;
  auto sound = dos::OpenVirtualSound(host, std::nullopt);
  dos::AttachedMachine attached(dos::M(), host, sound->fm(), sound->speaker());
  const LevelText level = Shipped(9);
  zv::launcher::EditorView view;
  view.verdict = "Checker: sound, par 21.42 s";
  view.where = "ZVMain\\009LEV.DAT";
  for (auto _ : state) {
    view.cursor.col = view.cursor.col % 78 + 1;
    zv::launcher::DrawEditor(level, view);
    benchmark::DoNotOptimize(dos::M().screen);
  }
}
BENCHMARK(BM_DrawEditor)->Unit(benchmark::kMicrosecond);

// The searches of world N to their end in pieces of 8 ms, as the editor runs them between keys:
// the longest piece, the whole time, and the par found.
void BM_SearchPieces(benchmark::State& state) {
  const int world = static_cast<int>(state.range(0));
  const LevelText level = Shipped(world);
  zv::editor::AsideMachine aside;
  double longest = 0, total = 0;
  long pieces = 0;
  std::optional<long> par;
  for (auto _ : state) {
    zv::editor::LevelSearches searches(level, Place(world));
    longest = total = 0;
    pieces = 0;
    while (!searches.Done()) {
      const auto start = std::chrono::steady_clock::now();
      aside.Run([&] { searches.Advance(start + std::chrono::milliseconds(8)); });
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      longest = std::max(longest, ms);
      total += ms;
      ++pieces;
    }
    par = searches.parFrames();
  }
  state.counters["longest_piece_ms"] = longest;
  state.counters["pieces"] = static_cast<double>(pieces);
  state.counters["par_s"] = par ? zv::editor::SecondsOfFrames(*par) : -1;
  state.counters["total_s"] = total / 1000;
}
BENCHMARK(BM_SearchPieces)->Arg(1)->Arg(9)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
