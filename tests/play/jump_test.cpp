// A jump frame by frame: it rises in the frames that see phases 2, 4, 6 and 8, sinks in
// those that see 10 to 16, hovers at 17 and then falls normally.
#include <gtest/gtest.h>

#include <vector>

#include "engine/state.h"
#include "platform/keyboard/key_buffer.h"
#include "tests/play/play_fixture.h"
#include "tests/support/case_name.h"

namespace zv::test {
namespace {

struct JumpCase {
  const char* why;
  std::vector<Paint> cells;
  std::vector<int> rows;        // the player's row after the Space step and each step after it
  std::vector<int> jumpPhases;  // jumpPhase after the same steps
};

void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.why; }

const JumpCase kJumpCases[] = {
    {"in open air four rows up and four down",
     {{10, 11, "1"}},
     {10, 10, 9, 9, 8, 8, 7, 7, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 10},
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 0, 0}},
    {"under a ceiling it rises not at all but runs its 17 frames",
     {{10, 11, "1"}, {10, 9, "1"}},
     {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10},
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 0, 0}},
    {"a ceiling two rows up stops it after one row",
     {{10, 11, "1"}, {10, 8, "1"}},
     {10, 10, 9, 9, 9, 9, 9, 9, 9, 9, 10, 10, 10, 10, 10, 10, 10, 10, 10},
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 0, 0}},
    {"a climbing tile ends it at once and the player falls out",
     {{10, 11, "1"}, {10, 8, "+"}},
     {10, 10, 9, 9, 8, 9, 10, 10},
     {1, 2, 3, 4, 0, 0, 0, 0}},
};

class JumpTest : public PlayTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpTest, FrameByFrame) {
  const JumpCase& c = GetParam();
  MakeMap(c.cells);
  PlacePlayer(10, 10);
  std::vector<int> rows;
  std::vector<int> phases;
  for (std::size_t i = 0; i < c.rows.size(); ++i) {
    Step(i == 0 ? " " : "");
    rows.push_back(game.playerRow);
    phases.push_back(game.jumpPhase);
  }
  EXPECT_EQ(rows, c.rows) << c.why;
  EXPECT_EQ(phases, c.jumpPhases) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Cases, JumpTest, ::testing::ValuesIn(kJumpCases), ByWhy());

TEST_F(PlayTest, WalkingOffALedgeDuringAJumpKeepsTheHeightButForTheSinkingSteps) {
  MakeMap({{10, 11, "1"}});
  PlacePlayer(10, 10);
  Step(" ");
  Step(dos::kKeyRight);  // phase 1: no row change, one column right, off the ledge
  EXPECT_EQ(game.playerCol, 11);
  EXPECT_EQ(game.playerRow, 10);
  std::vector<int> rows;
  for (int i = 0; i < 17; ++i) {
    Step();
    rows.push_back(game.playerRow);
  }
  // Phases 2 to 17, then the first normal fall.
  const std::vector<int> expected = {9, 9, 8, 8, 7, 7, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11};
  EXPECT_EQ(rows, expected);
}

}  // namespace
}  // namespace zv::test
