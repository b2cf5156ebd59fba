#pragma once
// A record's ghost: the player of its proving demo, frame by frame, and the frames its
// diamonds were taken at. The demo is run through once headless before the level is played
// (the engine is one program-wide state), so that the race has, at each frame of the live run,
// where the record's player stood at that frame.
#include <filesystem>
#include <optional>
#include <vector>

#include "demo/demo_file.h"
#include "steering/watched_run.h"

namespace zv {

struct GhostCourse {
  struct Cell {
    int row = 0;
    int col = 0;
  };
  std::vector<Cell> cells;     // by frame: where the record's player stood at its end
  std::vector<long> diamonds;  // the frames its diamonds were taken at
  std::optional<Cell> At(long frame) const {
    if (frame < 0 || static_cast<std::size_t>(frame) >= cells.size()) return std::nullopt;
    return cells[static_cast<std::size_t>(frame)];
  }
};

// Runs `demo` (by `start`, its program's run) headless in `folder`, on the one machine, and
// leaves the machine's screen blank and `game` fresh afterwards. A demo whose run does not go
// to its end gives what it played.
GhostCourse RunGhost(const Demo& demo, const WatchedRun::Start& start);

}  // namespace zv
