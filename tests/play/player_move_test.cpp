// One UpdatePlayer from a standing start: the fall, the key moves, the climbing and one-way
// tiles, and the start of a jump. The player starts at (10, 10) on an open map.
#include <gtest/gtest.h>

#include "engine/state.h"
#include "platform/keyboard/key_buffer.h"
#include "tests/play/play_fixture.h"
#include "tests/support/case_name.h"

namespace zv::test {
namespace {

// Checks where a single step leaves the player, with one table row for each situation. Within a
// step the fall comes first and the key move follows, so a case about a key alone needs something
// to stand on at (10, 11). PlayerMoveTest paints the cells, places the player at (10, 10), steps
// once and compares position, jump phase and the glyph on the screen. Two further tests set up
// what one step from a standing start can't show: the redraw of the cell left behind and a jump
// already under way.
const std::string kNone;
const std::string& kUp = dos::kKeyUp;
const std::string& kDown = dos::kKeyDown;
const std::string& kLeft = dos::kKeyLeft;
const std::string& kRight = dos::kKeyRight;

// With the start fixed at (10, 10), cells are read relative to it: (10, 11) is the floor, (11, 10)
// the cell to the right, (9, 10) the one to the left and (10, 9) the one above.
struct MoveCase {
  const char* why;
  std::vector<Paint> cells;
  std::string key;
  int col, row, jumpPhase;  // after the step
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.why; }

// In the case of a fall and Down, the fall goes from row 10 to 11 and Down goes on to 12 although
// a wall is there; from a standing start the wall in row 11 refuses Down. A floor of "11" reaches
// under the target column as well. The key "\0h" needs its length of 2 spelled out, because a
// string built from the bare literal would end at the zero byte and be empty.
const MoveCase kMoveCases[] = {
    {"falls one row with nothing under it", {}, kNone, 10, 11, 0},
    {"stands on a wall", {{10, 11, "1"}}, kNone, 10, 10, 0},
    {"stands on a climbing tile", {{10, 11, "["}}, kNone, 10, 10, 0},
    {"falls out of a climbing tile with open ground under it", {{10, 10, "+"}}, kNone, 10, 11, 0},
    {"falls through water and one-way cells", {{10, 11, "~"}}, kNone, 10, 11, 0},
    {"a fall and Down move two rows, the second untested", {{10, 12, "1"}}, kDown, 10, 12, 0},
    {"a fall and Right move diagonally", {}, kRight, 11, 11, 0},
    {"Right into a wall is refused", {{10, 11, "1"}, {11, 10, "1"}}, kRight, 10, 10, 0},
    {"Right walks onto an actor", {{10, 11, "11"}, {11, 10, "S"}}, kRight, 11, 10, 0},
    {"Right into < is refused", {{10, 11, "11"}, {11, 10, "<"}}, kRight, 10, 10, 0},
    {"Right into > is allowed", {{10, 11, "11"}, {11, 10, ">"}}, kRight, 11, 10, 0},
    {"Left into > is refused", {{9, 11, "11"}, {9, 10, ">"}}, kLeft, 10, 10, 0},
    {"Left into < is allowed", {{9, 11, "11"}, {9, 10, "<"}}, kLeft, 9, 10, 0},
    {"Left into a wall is refused", {{9, 11, "11"}, {9, 10, "1"}}, kLeft, 10, 10, 0},
    {"Down into a wall is refused", {{10, 11, "1"}}, kDown, 10, 10, 0},
    {"Down climbs into a climbing tile", {{10, 11, "["}}, kDown, 10, 11, 0},
    {"Up climbs into a climbing tile above", {{10, 11, "1"}, {10, 9, "]"}}, kUp, 10, 9, 0},
    {"Up on solid ground starts a jump", {{10, 11, "1"}}, kUp, 10, 10, 1},
    {"Up on a climbing tile with none above does nothing", {{10, 11, "["}}, kUp, 10, 10, 0},
    {"Space on solid ground starts a jump", {{10, 11, "1"}}, " ", 10, 10, 1},
    {"Space on a climbing tile starts no jump", {{10, 11, "+"}}, " ", 10, 10, 0},
    {"Space inside a climbing tile starts no jump", {{10, 10, "+"}, {10, 11, "1"}}, " ", 10, 10, 0},
    {"Space in mid-air starts no jump", {}, " ", 10, 11, 0},
    {"an extended key whose scan code is a small h is not Up", {{10, 11, "1"}}, std::string("\0h", 2), 10, 10, 0},
    {"a key of no entry changes nothing", {{10, 11, "1"}}, "q", 10, 10, 0},
};

class PlayerMoveTest : public PlayTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PlayerMoveTest, OneStep) {
  const MoveCase& c = GetParam();
  MakeMap(c.cells);
  PlacePlayer(10, 10);
  Step(c.key);
  EXPECT_EQ(game.playerCol, c.col) << c.why;
  EXPECT_EQ(game.playerRow, c.row) << c.why;
  EXPECT_EQ(game.jumpPhase, c.jumpPhase) << c.why;
  // GlyphAt takes the row first, while PlacePlayer and Paint take the column first. Swapped
  // arguments would go unnoticed in the cases that end at (10, 10).
  EXPECT_EQ(GlyphAt(c.row, c.col), "█") << c.why;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerMoveTest, ::testing::ValuesIn(kMoveCases), ByWhy());

TEST_F(PlayTest, TheOldCellIsRedrawnWhenThePlayerMoves) {
  // The floor lies under both columns, so neither step falls and the only movement is the one to
  // the right.
  MakeMap({{10, 11, "11"}, {10, 10, "."}});
  PlacePlayer(10, 10);
  // A step without a key leaves the player in place but draws it over the dot, so the next step
  // has something to restore.
  Step();
  EXPECT_EQ(GlyphAt(10, 10), "█");
  Step(dos::kKeyRight);
  EXPECT_EQ(GlyphAt(10, 10), ".");
  EXPECT_EQ(GlyphAt(10, 11), "█");
  EXPECT_EQ(AttrAt(10, 11), dos::Attribute(3, game.backgroundColour));
}

TEST_F(PlayTest, AJumpKeyWhileJumpingDoesNotStartAgain) {
  MakeMap({{10, 11, "1"}});
  PlacePlayer(10, 10);
  // Sets the phase directly instead of playing the frames before it. A restart would put it back
  // to 1; the expected 4 is just the next phase.
  game.jumpPhase = 3;
  Step(" ");
  EXPECT_EQ(game.jumpPhase, 4);
}

}  // namespace
}  // namespace zv::test
