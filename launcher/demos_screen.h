#pragma once
// The Demos screen: the recorded games, newest first, watched on the player's own display or
// deleted; and from it the Records screen, the best of each world with the demo behind it.
#include "launcher/launcher.h"

namespace zv::launcher {

void ShowDemos(ScreenHandover& display);
void ShowRecords();

}  // namespace zv::launcher
