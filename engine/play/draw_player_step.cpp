// The player drawn at the end of its step; while protected it is drawn a second time in a
// random colour every frame, 15 (bright white) to 30 (colour 14 blinking), so it flickers.
#include <cmath>
#include <string_view>

#include "engine/display/draw.h"
#include "engine/display/tiles.h"
#include "engine/play/player_steps.h"
#include "engine/random.h"
#include "engine/state.h"
#include "platform/machine.h"

namespace zv {
namespace {

constexpr int kFirstFlickerColour = 15;
constexpr int kFlickerColours = 16;

}  // namespace

void DrawPlayerStep() {
  DrawPlayer();
  if (game.invulnerable != 1) return;
  dos::TextScreen& screen = dos::M().screen;
  const int colour = kFirstFlickerColour + static_cast<int>(std::floor(kFlickerColours * Rnd()));
  screen.Color(colour, game.backgroundColour);
  screen.Locate(game.playerRow, game.playerCol);
  screen.Print(kGlyphPlayer);
}

}  // namespace zv
