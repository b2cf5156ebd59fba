#pragma once
// A runner's steered runs on the desktop: the demo ZORB_REPLAY gives watched on the runner's
// display (demo_viewer.h), practice and a record's ghost (live_play.h), the sound on a clock
// of its own where machine time can go back.
#include "startup/program_main.h"

namespace zv {

// ProgramMain's RunSteering for a runner whose run `start` is (RunWorld or RunFinale).
RunSteering SteeredOnTheDesktop(ProgramRun start);

}  // namespace zv
