#pragma once
// Drawing the playfield: one tile, the whole level, and the shade laid under a dialog box.
#include <span>
#include <string_view>

namespace zv {

void DrawTile(int tileCol, int tileRow);  // the map cell (column, row) at screen row, column
void DrawLevel();                         // clears the screen, draws rows 2-22, columns 1-78
void ShadePlayfield();                    // black blanks on every cell of rows 1-22 with odd row+column
void DrawPlayer();                        // the player's █ in cyan at playerRow, playerCol
// A dialog box: its lines (written in UTF-8, shown in CP437) one under another from (row, col),
// in the current colours.
void DrawBox(std::span<const std::string_view> lines, int topRow, int col);

}  // namespace zv
