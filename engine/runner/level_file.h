#pragma once
// The level file of a world: "001LEV.DAT" and so on, 21 map lines and five values.
#include <string>

namespace zv {

class DataFile;

constexpr int kMapLineLength = 78;

// The file name for `worldNumber`: the last one or two digits, padded to three.
std::string LevelFileName(int worldNumber);
// Loads the current world's level into the grid, leaving out collected diamonds.
void LoadLevel();
// The same from a level file already open (the level editor's, held in memory).
void LoadLevelFrom(DataFile& file);

}  // namespace zv
