#pragma once
// The Demos screen: the recorded games, newest first, watched on the player's own display or
// deleted; and from it the Records screen, the best of each world with the demo behind it.
#include <filesystem>
#include <string>

#include "launcher/launcher.h"

namespace zv::launcher {

void ShowDemos(ScreenHandover& display);
void ShowRecords();
// Straight into the demo viewer with a demo file (zorb --watch), or with the demo a link's
// DATA holds (the page's #watch=); a damaged one is said instead.
void WatchDemoFile(ScreenHandover& display, const std::filesystem::path& path);
void WatchLink(ScreenHandover& display, const std::string& data);

}  // namespace zv::launcher
