#pragma once
// The launcher `zorb`: the title, the menu, a game played level by level through the
// runners, the saved games and the sound options.
#include "launcher/switchable_display.h"

namespace zv::launcher {

// The whole launcher in the game folder (the current directory). Returns the exit status.
int RunLauncher(SwitchableDisplay& display);

}  // namespace zv::launcher
