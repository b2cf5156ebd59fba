// The chaser "=": one step toward the player on each axis, rows first.
#include <gtest/gtest.h>

#include "engine/actors/actors.h"
#include "engine/state.h"
#include "tests/actors/actor_fixture.h"
#include "tests/support/case_name.h"

namespace zv::test {
namespace {

struct ChaserCase {
  const char* why;
  std::vector<Paint> cells;
  Where player;
  Where after;  // the chaser after one move from (15, 10)
};

// GoogleTest finds this by argument-dependent lookup and prints the reason instead of the struct's
// raw bytes.
void PrintTo(const ChaserCase& c, std::ostream* os) { *os << c.why; }

// With the player at (10, 5), the row step reaches (15, 9) and the column step, tested from there,
// (14, 9). A wall at (14, 9) therefore leaves it at (15, 9), while one at (15, 9) leaves only the
// slide along row 10 to (14, 10).
const ChaserCase kChaserCases[] = {
    {"below and right of the player it moves up and left at once", {}, {10, 5}, {14, 9}},
    {"above and left of the player it moves down and right at once", {}, {20, 15}, {16, 11}},
    {"level with the player on both axes it stays", {}, {15, 10}, {15, 10}},
    {"on the player's row it moves along the row", {}, {10, 10}, {14, 10}},
    {"a wall above makes it slide left", {{15, 9, "1"}}, {10, 5}, {14, 10}},
    {"a wall above-left after its row step makes it go up only", {{14, 9, "1"}}, {10, 5}, {15, 9}},
    {"walled in it stays", {{15, 9, "1"}, {14, 10, "1"}}, {10, 5}, {15, 10}},
    {"any code but 0 blocks it, a pickup too", {{15, 9, "ó"}, {14, 10, "W"}}, {10, 5}, {15, 10}},
    {"one row from the player it stops on the player's row", {}, {10, 9}, {14, 9}},
};

class ChaserTest : public ActorTest, public ::testing::WithParamInterface<ChaserCase> {};

TEST_P(ChaserTest, OneMove) {
  const ChaserCase& c = GetParam();
  MakeMap(c.cells);
  game.grid.Set(15, 10, CellCode("="));
  PlacePlayer(c.player.first, c.player.second);
  SweepActors();
  EXPECT_EQ(Find('='), c.after) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Cases, ChaserTest, ::testing::ValuesIn(kChaserCases), ByWhy());

TEST_F(ActorTest, AChaserReachesThePlayerAndStaysOnIt) {
  MakeMap({{15, 10, "="}});
  PlacePlayer(10, 7);
  // One move every 8 frames makes six moves: five cover the 5 columns, with the 3 rows taken on
  // the way, and the sixth shows that it stays.
  SweepActorFrames(8 * 6);
  EXPECT_EQ(Find('='), Where(10, 7));
}

TEST_F(ActorTest, AChaserNeverLeavesTheLoadedGrid) {
  // Column 0 and row 1 hold the empty text, which is not "0".
  MakeMap({{2, 2, "="}});
  PlacePlayer(0, 1);
  // The move in frame 0 is blocked upward and goes left to (1, 2); those in frames 8 and 16 find
  // both ways blocked.
  SweepActorFrames(8 * 3);
  EXPECT_EQ(Find('='), Where(1, 2));
}

}  // namespace
}  // namespace zv::test
