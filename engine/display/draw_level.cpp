/*
 * Paints whole-screen and box-sized pieces directly on the text screen; only the level itself goes
 * through DrawTile, cell by cell.
 */
#include "engine/display/draw.h"
#include "engine/display/tiles.h"
#include "engine/state.h"
#include "platform/machine.h"
#include "platform/screen/cp437.h"

namespace zv {

// Cls also wipes row 1, which the loop leaves blank.
void DrawLevel() {
  dos::TextScreen& screen = dos::M().screen;
  screen.Color(dos::kBlack, game.backgroundColour);
  screen.Cls();
  for (int row = 2; row <= 22; ++row) {
    for (int col = 1; col <= 78; ++col) DrawTile(col, row);
  }
}

void ShadePlayfield() {
  dos::TextScreen& screen = dos::M().screen;
  screen.Color(dos::kLightGrey, dos::kBlack);
  // Odd columns take the even row of each pair, even columns the odd one: with r = 1, column 1
  // shades row 2 and column 2 row 1.
  for (int r = 1; r <= 21; r += 2) {
    for (int c = 1; c <= 80; ++c) {
      screen.Locate(c % 2 == 0 ? r : r + 1, c);
      screen.Print(" ");
    }
  }
}

void DrawPlayer() {
  dos::TextScreen& screen = dos::M().screen;
  screen.Color(dos::kCyan, game.backgroundColour);
  screen.Locate(game.playerRow, game.playerCol);
  screen.Print(kGlyphPlayer);
}

void DrawBox(std::span<const std::string_view> lines, int topRow, int col) {
  dos::TextScreen& screen = dos::M().screen;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    screen.Locate(topRow + static_cast<int>(i), col);
    screen.Print(dos::Utf8ToCp437(lines[i]));
  }
}

}  // namespace zv
