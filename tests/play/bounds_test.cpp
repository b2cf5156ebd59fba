// The playfield bounds, the bottom row and the cells beyond the grid, which are open for the
// player, have no effect and draw nothing.
#include <gtest/gtest.h>

#include "engine/state.h"
#include "engine/variant.h"
#include "platform/keyboard/key_buffer.h"
#include "tests/play/play_fixture.h"
#include "tests/support/case_name.h"

namespace zv::test {
namespace {

// Runs one player step per table row close to the edges of the map, then compares the position,
// the heart bar and the grid. BoundsTest paints the cells, places the player, passes the key to
// Step and expects the grid to come through unchanged. The finale flag is program-wide state and
// is set before the step, because it decides which rows kill and whether row 23 is corrected. A
// separate test compares the whole screen before and after a step into column 0.
struct BoundsCase {
  const char* why;
  bool finale;
  std::vector<Paint> cells;
  int col, row;  // the start
  std::string key;
  int expectCol, expectRow;
  const char* healthBar;
};

// googletest finds this by argument type and prints the sentence for a failed case instead of the
// bytes of the struct.
void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.why; }

// The fall comes before the key. From row 21 the fall reaches 22 and Down reaches 23; the
// correction brings the player back to 22, where the whole bar goes at once and not one heart.
// With finale set the same two moves end in 23 and stay there. The start at (500, -40) is pulled
// in on both axes, to column 77 and row 2, and costs nothing.
const BoundsCase kBoundsCases[] = {
    {"a fall and Down from row 21 reach row 23 and come back to 22 to die", false, {}, 10, 21,
     dos::kKeyDown, 10, 22, "0000"},
    {"a fall into water in row 22 kills", false, {{10, 22, "~"}}, 10, 21, "", 10, 22, "0000"},
    {"row 21 on a wall is alive", false, {{10, 22, "1"}}, 10, 21, dos::kKeyDown, 10, 21, "1111"},
    {"Left from column 1 into the empty column 0 comes back", false, {{1, 11, "1"}}, 1, 10,
     dos::kKeyLeft, 1, 10, "1111"},
    {"Right from column 77 into column 78 comes back", false, {{77, 11, "11"}}, 77, 10, dos::kKeyRight,
     77, 10, "1111"},
    {"a jump from row 2 into row 1 comes back", false, {{10, 3, "1"}}, 10, 2, " ", 10, 2, "1111"},
    {"a start far off the map comes back to the corner", false, {}, 500, -40, "", 77, 2, "1111"},
    {"the last world dies in row 21", true, {}, 10, 20, "", 10, 21, "0000"},
    {"the last world does not correct row 23", true, {}, 10, 21, dos::kKeyDown, 10, 23, "0000"},
    {"the last world is alive in row 20", true, {{10, 21, "1"}}, 10, 20, "", 10, 20, "1111"},
};

class BoundsTest : public PlayTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(BoundsTest, OneStep) {
  const BoundsCase& c = GetParam();
  variant.finale = c.finale;
  MakeMap(c.cells);
  // A copy, taken after the cells are painted, so the last expectation catches any cell that the
  // step itself changes.
  const Grid before = game.grid;
  PlacePlayer(c.col, c.row);
  Step(c.key);
  EXPECT_EQ(game.playerCol, c.expectCol) << c.why;
  EXPECT_EQ(game.playerRow, c.expectRow) << c.why;
  EXPECT_EQ(game.healthBar, c.healthBar) << c.why;
  EXPECT_TRUE(game.grid == before) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Cases, BoundsTest, ::testing::ValuesIn(kBoundsCases), ByWhy());

TEST_F(PlayTest, CellsBeyondTheGridDrawNothing) {
  MakeMap({{1, 11, "1"}});
  PlacePlayer(1, 10);
  Step();
  // A copy as well, since a reference would follow the next step. It is taken after a first step
  // has drawn the player, so the two screens can be equal cell by cell.
  const dos::TextScreen before = screen();
  Step(dos::kKeyLeft);  // to column 0 and back: its redraw draws nothing
  for (int row = 1; row <= dos::kScreenRows; ++row) {
    for (int col = 1; col <= dos::kScreenCols; ++col) {
      EXPECT_EQ(screen().At(row, col), before.At(row, col)) << row << "," << col;
    }
  }
}

}  // namespace
}  // namespace zv::test
