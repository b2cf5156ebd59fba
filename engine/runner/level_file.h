#pragma once
// The level file of a world: "001LEV.DAT" and so on, 21 map lines and five values.
#include <string>

namespace zv {

constexpr int kMapLineLength = 78;

// The file name for `worldNumber`: the last one or two digits, padded to three.
std::string LevelFileName(int worldNumber);
// Loads the current world's level into the grid, leaving out collected diamonds.
void LoadLevel();

}  // namespace zv
