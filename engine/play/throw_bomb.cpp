// The bomb's flight: cell by cell along its direction's pattern, then straight down, until the
// next cell in its way is a wall. The game stands still meanwhile; the flight only draws.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/display/draw.h"
#include "engine/display/explosion.h"
#include "engine/display/tiles.h"
#include "engine/number_text.h"
#include "engine/play/play.h"
#include "engine/state.h"
#include "platform/machine.h"

namespace zv {
namespace {

struct FlightPattern {
  std::string_view direction;
  std::string_view pattern;  // U, D, L, R one cell; a blank hovers for one step
};

constexpr std::array<FlightPattern, 3> kFlightPatterns = {{
    // direction  pattern
    {"Left",      "ULUULLLULDLLLDDLD"},  // an arc 9 columns left, 4 rows up and down again
    {"Up",        "UUU UU  U"},          // 6 rows up with three hovers
    {"Right",     "URUURRRURDRRRDDRD"},  // the mirror of the left arc
}};

constexpr char kDropMove = 'D';  // once the pattern is used up the bomb drops

// The flight area: the bomb starts inside it and no step leaves it, so the explosion drawn
// around it (three rows up, two columns left, one right) stays on the screen.
constexpr int kFlightLeftCol = 3;
constexpr int kFlightRightCol = 75;
constexpr int kFlightTopRow = 4;
constexpr int kFlightBottomRow = 22;
// Steps that may still move the bomb: down only from row 19 or above, right from column 76.
constexpr int kLowestRowToDropFrom = 19;
constexpr int kRightmostColToMoveFrom = 76;

constexpr int kBombColour = dos::kLightBlue;
constexpr double kStepDelaySeconds = 0.1;

std::string_view PatternOf(std::string_view direction) {
  for (const FlightPattern& flight : kFlightPatterns) {
    if (flight.direction == direction) return flight.pattern;
  }
  return {};  // an unknown direction only drops
}

// Only the wall digits stop a bomb: every cell whose number is 0 lets it through.
bool OpenForBomb(int col, int row) { return NumberValue(game.grid(col, row).text()) <= 0; }

// One step of the flight; false when the way is blocked and the bomb explodes where it is.
bool MoveBomb(char move) {
  switch (move) {
    case 'U':
      if (!(OpenForBomb(game.bombCol, game.bombRow - 1) && game.bombRow >= kFlightTopRow)) return false;
      game.bombRow -= 1;
      if (game.bombRow <= kFlightTopRow) game.bombRow = kFlightTopRow;
      return true;
    case 'D':
      if (!(OpenForBomb(game.bombCol, game.bombRow + 1) && game.bombRow <= kLowestRowToDropFrom)) return false;
      game.bombRow += 1;
      return true;
    case 'L':
      if (!(OpenForBomb(game.bombCol - 1, game.bombRow) && game.bombCol >= kFlightLeftCol)) return false;
      game.bombCol -= 1;
      if (game.bombCol <= kFlightLeftCol) game.bombCol = kFlightLeftCol;
      return true;
    case 'R':
      if (!(OpenForBomb(game.bombCol + 1, game.bombRow) && game.bombCol <= kRightmostColToMoveFrom)) return false;
      game.bombCol += 1;
      if (game.bombCol >= kFlightRightCol) game.bombCol = kFlightRightCol;
      return true;
    default:
      return true;  // a hover
  }
}

void DrawBomb() {
  dos::TextScreen& screen = dos::M().screen;
  screen.Color(kBombColour, game.backgroundColour);
  screen.Locate(game.bombRow, game.bombCol);
  screen.Print(kGlyphBomb);
}

}  // namespace

void ThrowBomb() {
  dos::Machine& machine = dos::M();
  // One tick that falls due during the flight is served when the explosion ends.
  machine.SetTimer(dos::Trap::Stopped);

  // The start cell is not tested; it may be a wall.
  if (game.bombCol <= kFlightLeftCol) game.bombCol = kFlightLeftCol;
  if (game.bombRow <= kFlightTopRow) game.bombRow = kFlightTopRow;
  if (game.bombCol >= kFlightRightCol) game.bombCol = kFlightRightCol;
  if (game.bombRow >= kFlightBottomRow) game.bombRow = kFlightBottomRow;

  DrawPlayer();  // the key dispatch has just erased it
  game.bombCount -= 1;
  game.throwPattern = std::string(PatternOf(game.throwDirection));
  game.throwStep = 1;

  for (;;) {
    const auto step = static_cast<std::size_t>(game.throwStep);
    game.throwMove = step <= game.throwPattern.size() ? game.throwPattern[step - 1] : kDropMove;
    DrawTile(game.bombCol, game.bombRow);
    if (!MoveBomb(game.throwMove)) break;
    DrawBomb();
    machine.Delay(kStepDelaySeconds);
    game.throwStep += 1;
  }
  // The blocked step has already put the map tile back: the explosion starts on the plain map.
  ExplodeBomb();
}

}  // namespace zv
