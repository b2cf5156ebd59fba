// The bomb's flight as the player sees it: the cell the bomb is drawn in at each step, and the
// cell where it explodes, from open ground, next to walls and at the edges of the playfield.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/tiles.h"
#include "engine/play/play.h"
#include "engine/state.h"
#include "tests/bombs/watched_machine.h"
#include "tests/support/case_name.h"

namespace zv::test {
namespace {

// One throw and what it must look like. The walls are added to an otherwise empty map, and
// everything else in the case is either the throw or its expected outcome.
struct FlightCase {
  const char* why;
  std::vector<std::pair<int, int>> walls;  // "1" cells on open ground
  int playerCol, playerRow;
  const char* direction;
  // A cell listed twice in a row is a step that left the bomb where it was but still drew it. An
  // empty string means the bomb exploded before any step was drawn.
  const char* visited;  // "col,row" of the bomb at each step, in order
  // When the path is not empty this is its last cell, because a blocked bomb explodes where it
  // stands and not in the wall. With an empty path it is the start cell.
  int explosionCol, explosionRow;
};

// A floor across columns 1 to 78, so the drop meets it whatever column the arc ends in: Row(18)
// stops the bomb in row 17.
std::vector<std::pair<int, int>> Row(int row) {
  std::vector<std::pair<int, int>> cells;
  for (int col = 1; col <= 78; ++col) cells.emplace_back(col, row);
  return cells;
}
// Covers rows 2 to 22, all the grid rows that ShowMap fills, so the side step is blocked at
// whatever height the bomb reaches it.
std::vector<std::pair<int, int>> Column(int col) {
  std::vector<std::pair<int, int>> cells;
  for (int row = 2; row <= 22; ++row) cells.emplace_back(col, row);
  return cells;
}

void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.why; }

// The start cell itself is not tested, only the cell a step leads to. A wall at 40,14 therefore
// lets an upward throw from 40,15 leave, and stops it on the way down in row 13. On open ground
// the bomb is held within columns 3 to 75 and does not rise above row 4, yet a wall just beyond
// such a limit still blocks it: Column(2) ends the flight at 3,12, where the next step goes left.
const FlightCase kFlights[] = {
    {"left on open ground: the arc, then the drop to row 20", {}, 40, 15, "Left",
     "39,14 38,14 38,13 38,12 37,12 36,12 35,12 35,11 34,11 34,12 33,12 32,12 31,12 31,13 31,14 30,14 30,15 "
     "30,16 30,17 30,18 30,19 30,20", 30, 20},
    {"right on open ground: the mirror image", {}, 40, 15, "Right",
     "41,14 42,14 42,13 42,12 43,12 44,12 45,12 45,11 46,11 46,12 47,12 48,12 49,12 49,13 49,14 50,14 50,15 "
     "50,16 50,17 50,18 50,19 50,20", 50, 20},
    {"up on open ground: three hovers, then the drop", {}, 40, 15, "Up",
     "40,13 40,12 40,11 40,11 40,10 40,9 40,9 40,9 40,8 40,9 40,10 40,11 40,12 40,13 40,14 40,15 40,16 40,17 "
     "40,18 40,19 40,20", 40, 20},
    {"the drop ends on the first wall below", Row(18), 40, 15, "Left",
     "39,14 38,14 38,13 38,12 37,12 36,12 35,12 35,11 34,11 34,12 33,12 32,12 31,12 31,13 31,14 30,14 30,15 "
     "30,16 30,17", 30, 17},
    {"next to a wall the start cell is the wall, and the bomb flies on above it", {{39, 15}}, 40, 15, "Left",
     "39,14 38,14 38,13 38,12 37,12 36,12 35,12 35,11 34,11 34,12 33,12 32,12 31,12 31,13 31,14 30,14 30,15 "
     "30,16 30,17 30,18 30,19 30,20", 30, 20},
    {"a wall in the arc stops it where it was", {{35, 11}}, 40, 15, "Left",
     "39,14 38,14 38,13 38,12 37,12 36,12 35,12", 35, 12},
    {"a wall beside and above the player: it explodes in the wall at once", {{39, 15}, {39, 14}}, 40, 15, "Left",
     "", 39, 15},
    {"a one-cell ceiling does not stop an upward throw", {{40, 14}}, 40, 15, "Up",
     "40,13 40,12 40,11 40,11 40,10 40,9 40,9 40,9 40,8 40,9 40,10 40,11 40,12 40,13", 40, 13},
    {"a two-cell ceiling does", {{40, 14}, {40, 13}}, 40, 15, "Up", "", 40, 14},
    {"at the left edge the side steps keep it in column 3", {}, 5, 15, "Left",
     "4,14 3,14 3,13 3,12 3,12 3,12 3,12 3,11 3,11 3,12 3,12 3,12 3,12 3,13 3,14 3,14 3,15 3,16 3,17 3,18 3,19 "
     "3,20", 3, 20},
    {"a wall left of column 3 makes it explode there", Column(2), 5, 15, "Left", "4,14 3,14 3,13 3,12", 3, 12},
    {"thrown left from column 2 it starts in column 3", {}, 2, 15, "Left",
     "3,14 3,14 3,13 3,12 3,12 3,12 3,12 3,11 3,11 3,12 3,12 3,12 3,12 3,13 3,14 3,14 3,15 3,16 3,17 3,18 3,19 "
     "3,20", 3, 20},
    {"thrown right from column 77 it starts in column 75 and stays there", {}, 77, 15, "Right",
     "75,14 75,14 75,13 75,12 75,12 75,12 75,12 75,11 75,11 75,12 75,12 75,12 75,12 75,13 75,14 75,14 75,15 "
     "75,16 75,17 75,18 75,19 75,20", 75, 20},
    {"thrown up from row 2 it starts in row 4, two rows below the player, and stays there", {}, 40, 2, "Up",
     "40,4 40,4 40,4 40,4 40,4 40,4 40,4 40,4 40,4 40,5 40,6 40,7 40,8 40,9 40,10 40,11 40,12 40,13 40,14 40,15 "
     "40,16 40,17 40,18 40,19 40,20", 40, 20},
    {"at the top a wall in row 3 stops it", {{40, 3}}, 40, 2, "Up", "", 40, 4},
    {"from row 21 the arc's own last drop would pass row 20", {}, 40, 21, "Left",
     "39,20 38,20 38,19 38,18 37,18 36,18 35,18 35,17 34,17 34,18 33,18 32,18 31,18 31,19 31,20 30,20", 30, 20},
};

// Reads the bomb's position from the screen and not from the game state, so a path holds what was
// really drawn, including a bomb that was not erased.
class FlightTest : public WatchedMachineTest, public ::testing::WithParamInterface<FlightCase> {
 protected:
  // Where the bomb glyph is on the screen: "col,row", several joined by "+", "" when none.
  std::string BombOnScreen() {
    std::string found;
    for (int row = 1; row <= dos::kScreenRows; ++row) {
      for (int col = 1; col <= dos::kScreenCols; ++col) {
        const dos::ScreenCell& cell = screen().At(row, col);
        if (cell.ch == kGlyphBomb && cell.attr == dos::Attribute(9, game.backgroundColour)) {
          // A bomb left behind by an earlier step gives an entry such as "38,14+39,14", which
          // matches no expected path.
          if (!found.empty()) found += "+";
          found += std::to_string(col) + "," + std::to_string(row);
        }
      }
    }
    return found;
  }
};

// Records the bomb at the waits inside ThrowBomb, then compares the joined path with the case and
// checks the state that the throw leaves behind.
TEST_P(FlightTest, BombVisitsItsCellsAndExplodesWhereItWasBlocked) {
  const FlightCase& flight = GetParam();
  game.backgroundColour = 1;
  ShowMap({});
  // ShowMap has already drawn the level, so these walls are in the grid but not yet on the screen.
  // The flight has to find them in the grid.
  for (auto [col, row] : flight.walls) game.grid.Set(col, row, CellCode("1"));
  // Copied after the walls are in, so that the comparison at the end covers them too.
  const Grid before = game.grid;
  game.playerCol = flight.playerCol;
  game.playerRow = flight.playerRow;
  game.throwDirection = flight.direction;
  // The throw starts from a cell next to the player: from 40,15 that is 39,15 for Left, 41,15 for
  // Right and 40,14 for Up. Near an edge it may lie outside the flight limits, as column 1 does
  // for a throw from column 2, and ThrowBomb has to bring it back in.
  game.bombCol = flight.playerCol + (game.throwDirection == "Left" ? -1 : game.throwDirection == "Right" ? 1 : 0);
  game.bombRow = flight.playerRow - (game.throwDirection == "Up" ? 1 : 0);

  std::vector<std::string> visited;
  std::uint64_t seen = screen().Version();
  onWait = [&] {
    // Skips waits before which nothing was drawn. Comparing versions and not positions keeps the
    // steps that draw the bomb in the same cell again, such as the two at 40,11.
    if (screen().Version() == seen) return;
    seen = screen().Version();
    // The explosion also draws and waits, but shows no bomb, so its frames add nothing to the
    // path.
    if (std::string bomb = BombOnScreen(); !bomb.empty()) visited.push_back(bomb);
  };
  ThrowBomb();

  std::string path;
  for (const std::string& cell : visited) path += (path.empty() ? "" : " ") + cell;
  EXPECT_EQ(path, flight.visited);
  EXPECT_EQ(game.bombCol, flight.explosionCol);
  EXPECT_EQ(game.bombRow, flight.explosionRow);
  // The same count is expected in every case: a bomb that explodes at once is used up like one
  // that flies.
  EXPECT_EQ(game.bombCount, 4);
  EXPECT_EQ(game.grid, before) << "the flight only draws";
  EXPECT_EQ(BombOnScreen(), "") << "the explosion redraws the plain level";
}

INSTANTIATE_TEST_SUITE_P(Flights, FlightTest, ::testing::ValuesIn(kFlights), ByWhy());

using ThrowTest = WatchedMachineTest;

// Each step is drawn and then waits 0.1 s (two ticks); the explosion starts after the last one.
TEST_F(ThrowTest, EachStepWaitsATenthOfASecond) {
  ShowMap({});
  game.playerCol = 40;
  game.playerRow = 15;
  game.bombCol = 39;
  game.bombRow = 15;
  game.throwDirection = "Left";
  ThrowBomb();
  // Calling front() on an empty vector is undefined, so the test has to stop here if no event was
  // logged.
  ASSERT_FALSE(timeline.empty());
  EXPECT_EQ(timeline.front(), "sfx 4 @48") << "22 steps of 2 ticks, then 4 rows of 1 tick";
}

TEST_F(ThrowTest, PlayerIsDrawnAgainAndTheGameClockStandsStill) {
  ShowMap({});
  game.playerCol = 40;
  game.playerRow = 15;
  game.throwDirection = "Up";
  game.bombCol = 40;
  game.bombRow = 14;
  machine().InstallTimer(1, TimerTick);
  // The timer must be running before the throw. Otherwise the stopped state seen during the waits
  // would not show that ThrowBomb caused it.
  machine().SetTimer(dos::Trap::On);
  bool playerShown = false;
  bool timerStopped = true;
  // The two flags work in opposite ways: one wait that shows the player is enough, while a single
  // wait with the timer not stopped fails the test.
  onWait = [&] {
    if (GlyphAt(15, 40) == "█" && AttrAt(15, 40) == dos::Attribute(3, 0)) playerShown = true;
    if (machine().TimerState() != dos::Trap::Stopped) timerStopped = false;
  };
  // The flight takes 21 * 2 = 42 ticks and the explosion 20, so 62 ticks pass, over three seconds
  // at about 18 ticks a second.
  ThrowBomb();
  EXPECT_TRUE(playerShown);
  EXPECT_TRUE(timerStopped);
  EXPECT_EQ(machine().TimerState(), dos::Trap::On);
  // 21 steps and the explosion take more than two seconds; one tick fell due and is served
  // right after it.
  EXPECT_EQ(game.timeLeft, 98);
  ASSERT_FALSE(timeline.empty());
  // The stamp equals the present time, so the tick was served after the last wait and not during
  // the animation.
  EXPECT_EQ(timeline.back(), "tick 98 @" + std::to_string(static_cast<int>(NowTicks())));
  EXPECT_EQ(EventsStartingWith("tick"), std::vector<std::string>{"tick 98"});
}

}  // namespace
}  // namespace zv::test
