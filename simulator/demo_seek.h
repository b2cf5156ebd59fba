#pragma once
// `zorbsim --replay DEMO --seek FRAME`: the demo's run sent to the end of frame FRAME as the
// viewer sends it (its moments, then headless from the nearest), and the screen there written
// as `--snap end` writes it.
#include <string>

#include "simulator/simulator.h"

namespace zv {

// Reads and lays out the demo (in `options.dir`, or a temporary folder unless `dirGiven`),
// runs it through once, seeks to frame end `frame` and writes `options.snapDir/end.txt` (and
// its PNG with `options.pngDir`). Returns 0; 2 with `report` for a demo that cannot be used or
// a frame it never reaches; 4 with `report` for a demo whose run cannot be played to its end.
int SeekInDemoFile(const std::string& file, long frame, const SimOptions& options, bool dirGiven, std::string& report);

}  // namespace zv
