/*
 * Puts one map cell on the text screen: its code is looked up, random and level-dependent colours
 * are settled, then the glyph is printed at the cell's own position.
 */
#include <cmath>
#include <string_view>

#include "engine/display/draw.h"
#include "engine/display/tiles.h"
#include "engine/random.h"
#include "engine/state.h"
#include "platform/machine.h"

namespace zv {

void DrawTile(int tileCol, int tileRow) {
  const TileLook* tile = FindTile(game.grid(tileCol, tileRow));
  if (tile == nullptr) return;  // an unknown code keeps what the screen showed
  int foreground = tile->foreground;
  // The result, 0 to 14, is never negative, so the star test on the next line cannot match it.
  if (foreground == kRandomTeleporter) foreground = static_cast<int>(std::floor(15 * Rnd()));
  if (foreground == kRandomStar) foreground = std::floor(2 * Rnd()) == 0 ? 14 : 12;
  int background = tile->background == kLevelBackground ? game.backgroundColour : tile->background;
  dos::TextScreen& screen = dos::M().screen;
  screen.Color(foreground, background);
  screen.Locate(tileRow, tileCol);
  screen.Print(tile->glyph);
}

}  // namespace zv
