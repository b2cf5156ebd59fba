#pragma once
// The headless simulator: the real runner engine on the virtual machine, in a game folder,
// with scripted keys, screen snapshots and an event log.
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "demo/demo_budget.h"
#include "demo/demo_file.h"
#include "demo/key_script.h"
#include "platform/files/game_folder.h"

namespace dos {
class ConsoleFont;
}

namespace zv {

struct SimOptions {
  bool finale = false;
  std::filesystem::path dir = ".";
  // The game folder when it is not `dir` on disk: a replay's, in memory (GameFolder::InMemory).
  std::optional<dos::GameFolder> folder;
  std::string switchText = "/ZVR";
  std::uint32_t seed = 1;
  std::map<long, std::vector<std::string>> keys;  // frame -> INKEY$ texts
  std::vector<dos::TimedKeys> timedKeys;          // @CYCLE lines, in order of time
  std::vector<dos::TimeJump> jumps;               // the jumps of a recorded game
  std::vector<dos::GoingBack> backs;              // a practice game's goings back
  long maxFrames = -1;                            // -1: no limit
  std::set<long> snaps;
  bool snapEnd = false;
  std::filesystem::path snapDir = ".";
  std::optional<std::filesystem::path> pngDir;  // each snapshot also as a PNG of the VGA screen
  std::optional<std::filesystem::path> logFile;
  std::optional<std::filesystem::path> wavFile;  // not with goings back: such a run has no one sound
  std::optional<std::filesystem::path> castFile;  // the run as an asciinema cast
  std::optional<DemoBudget> budget;               // a replay's: it stops once past it
  // Set to a signal's number by a handler: the run stops at its next frame or event with
  // status 128 + that number, writing nothing.
  const volatile std::sig_atomic_t* stopSignal = nullptr;
  // A fresh standing written into the folder's TEMP.DAT before the run: three lives, this
  // world, no score, the four diamonds still to find.
  std::optional<int> world;
};

struct SimResult {
  int exitStatus = 0;
  std::string error;  // the runner's report for an unusable data file, or of a run past its budget
  bool pastItsEnd = false;  // the budget stopped it
  std::string log;    // the event log, one event a line
  Demo run;           // the run as a demo would hold it (files read, log, end screen, TEMP.DAT)
};

// Runs one runner start, as the launcher would, and returns how it ended.
SimResult Simulate(const SimOptions& options);
// The machine's screen now as `options.snapDir`/NAME.txt, and as `options.pngDir`/NAME.png
// when that is given, drawn in `font` (or in the default console font, loaded then).
void WriteSnapshot(const SimOptions& options, const std::string& name, const dos::ConsoleFont* font = nullptr);
// Puts a whole key script's keys into the options.
void UseKeyScript(SimOptions& options, KeyScript script);

}  // namespace zv
