#pragma once
// `zorbsim --replay`: a recorded game played again on the virtual machine and checked against
// what the recording says came of it.
#include <string>

#include "demo/demo_file.h"
#include "simulator/simulator.h"

namespace zv {

constexpr int kReplayDiffersStatus = 4;

struct ReplayOutcome {
  int exitStatus = 0;      // 0: the same run; kReplayDiffersStatus otherwise
  std::string difference;  // the first difference, one line
  SimResult result;
};

// Lays the demo's files out in `options.folder` (in memory, say), or else in `options.dir` on
// disk, and runs it there with its program, seed, switch and keys; the other options
// (snapshots, log, WAV, cast) as given. Throws DemoError when the folder cannot be laid out.
ReplayOutcome ReplayDemo(const Demo& demo, SimOptions options);

// `zorbsim --replay FILE`: the demo read and replayed in a game folder in memory, nothing
// written to a disk, or laid out in `options.dir` when `dirGiven`. Returns 0 for the same run,
// kReplayDiffersStatus with `report` naming the first difference, or 2 with `report` saying
// why the demo cannot be used.
int ReplayDemoFile(const std::string& file, SimOptions options, bool dirGiven, std::string& report);

// The first way in which `replayed` (ended with `replayStatus`) is not `recorded`, or "".
std::string FirstDifference(const Demo& recorded, const Demo& replayed, int replayStatus);

}  // namespace zv
