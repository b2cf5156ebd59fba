#pragma once
// A runner's demo viewer on the desktop: the demo ZORB_REPLAY gives watched on the runner's
// display (demo_viewer.h), with the desktop's sound on a clock of its own.
#include "programs/program_main.h"

namespace zv {

// ProgramMain's DemoWatch for a runner whose run `start` is (RunWorld or RunFinale).
DemoWatch WatchOnTheDesktop(ProgramRun start);

}  // namespace zv
