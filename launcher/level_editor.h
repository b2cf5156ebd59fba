#pragma once
// Make Levels' editor: one level drawn with the cursor and the keys (the mouse too where the
// display has one), checked as it is drawn, played in a test run, saved whole.
#include <filesystem>
#include <string>
#include <vector>

#include "editor/level_text.h"

namespace zv::launcher {

class ScreenHandover;

struct EditorPlace {
  std::filesystem::path folder;   // the level file's folder: a pack's, or the game folder
  std::string fileName;           // as it is spelt there
  int world = 1;
  std::string shown;              // how the screen names the place ("ZVMain\001LEV.DAT")
  // Where its music files may lie: the pack's own folder first, then the game folder.
  std::vector<std::filesystem::path> musicFolders;
};

// Edits `level` (as loaded, or a new one: `isNew`, unsaved from the start) until the player
// leaves.
void RunLevelEditor(ScreenHandover& display, const EditorPlace& place, const editor::LevelText& level, bool isNew);

}  // namespace zv::launcher
