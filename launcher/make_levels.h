#pragma once
// Make Levels: a pack is chosen (the game's own levels, a pack of C:\Backups, or a new pack
// named as the pack utility names them), then a world 1 to 10 or a new blank level, and the
// level is edited (level_editor.h). Packs go out as one file and come in from one (packs of
// their own, pack_transfer.h).
#include <filesystem>

namespace zv::launcher {

class ScreenHandover;

void MakeLevels(ScreenHandover& display);

// zorb --edit FILE: the editor on one level file (a new blank level where there is none yet),
// whose name gives its world ("003LEV.DAT"). Returns the exit status.
int EditLevelFile(ScreenHandover& display, const std::filesystem::path& file);

}  // namespace zv::launcher
