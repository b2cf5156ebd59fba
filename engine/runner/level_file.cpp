#include "engine/runner/level_file.h"

#include <algorithm>

#include "engine/data_file.h"
#include "engine/number_text.h"
#include "engine/state.h"
#include "platform/files/game_folder.h"

namespace zv {
namespace {

// A diamond collected in an earlier attempt is not put back on the map.
CellCode WithDiamondRemoval(char code) {
  const int* flag = nullptr;
  switch (code) {
    case 'W': flag = &game.diamondW; break;
    case 'X': flag = &game.diamondX; break;
    case 'Y': flag = &game.diamondY; break;
    case 'Z': flag = &game.diamondZ; break;
    default: break;
  }
  if (flag && *flag == 0) return CellCode("0");
  return CellCode(std::string_view(&code, 1));
}

// A start position far off the map is kept far off it, without overflowing.
int WholeCell(double value) { return static_cast<int>(RoundToWhole(std::clamp(value, -1e6, 1e6))); }

}  // namespace

std::string LevelFileName(int worldNumber) {
  std::string text = NumberText(worldNumber);
  text.pop_back();  // the number form without its trailing blank: sign position and digits
  std::string digits = worldNumber < 10 ? text.substr(text.size() - 1) : text.substr(text.size() - 2);
  if (digits.size() == 1) digits = "00" + digits;
  if (digits.size() == 2) digits = "0" + digits;
  return digits + "LEV.DAT";
}

void LoadLevel() {
  DataFile file = DataFile::Open(LevelFileName(game.worldNumber));
  LoadLevelFrom(file);
}

void LoadLevelFrom(DataFile& file) {
  game.grid.Clear();
  for (int row = 2; row <= 22; ++row) {
    std::string line = file.ReadField();
    for (int col = 1; col <= kMapLineLength; ++col) {
      if (col <= static_cast<int>(line.size())) game.grid.Set(col, row, WithDiamondRemoval(line[col - 1]));
    }
  }
  game.backgroundColour = file.ReadInt16("background colour");
  game.levelSpareValue = file.ReadNumber();
  game.musicFileName = file.ReadField();
  game.playerCol = WholeCell(file.ReadNumber());
  game.playerRow = WholeCell(file.ReadNumber());
}

}  // namespace zv
