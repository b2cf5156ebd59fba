// The walker "S": its 30-step pattern, its ledges, its fall, and two walkers side by side.
#include <gtest/gtest.h>

#include "engine/actors/actors.h"
#include "engine/state.h"
#include "tests/actors/actor_fixture.h"
#include "tests/support/case_name.h"

namespace zv::test {
namespace {

constexpr int kFirstLeftStep = 16;  // sPattern: 15 "R", then 15 "L"

TEST_F(ActorTest, AWalkerWalksFifteenRightAndFifteenLeft) {
  MakeMap({{20, 10, "S"}, {10, 11, "111111111111111111111111111111111111111"}});
  PlacePlayer(70, 3);
  SweepActorFrames(29);  // moves in frames 0 to 28: the 15 "R" steps
  EXPECT_EQ(Find('S'), Where(35, 10));
  SweepActorFrames(31);  // the 15 "L" steps, frames 30 to 58, and frame 59 does not move
  EXPECT_EQ(Find('S'), Where(20, 10));
}

TEST_F(ActorTest, AWalkerWaitsAtALedgeWhileThePatternGoesOn) {
  MakeMap({{20, 10, "S"}, {18, 11, "11111"}});  // ground under columns 18 to 22
  PlacePlayer(70, 3);
  SweepActorFrames(30);
  EXPECT_EQ(Find('S'), Where(22, 10));
  EXPECT_EQ(game.sPatternPos, kFirstLeftStep);
  SweepActorFrames(30);
  EXPECT_EQ(Find('S'), Where(18, 10));
}

TEST_F(ActorTest, AWalkerStopsAtAWall) {
  MakeMap({{20, 10, "S"}, {23, 10, "1"}, {18, 11, "1111111111"}});
  PlacePlayer(70, 3);
  SweepActorFrames(30);
  EXPECT_EQ(Find('S'), Where(22, 10));
}

TEST_F(ActorTest, AFallingWalkerStepsSidewaysOnlyWhereThereIsGround) {
  MakeMap({{10, 5, "S"}, {1, 11, "111111111111111111111111111111"}});
  PlacePlayer(70, 3);
  const Where expected[] = {{10, 6}, {10, 7}, {10, 8}, {10, 9}, {11, 10}, {12, 10}};
  for (const Where& where : expected) {
    SweepActorFrames(2);
    EXPECT_EQ(Find('S'), where);
  }
}

struct PairCase {
  const char* why;
  int sPatternPos;
  Where left, right;  // after one move, from (10, 10) and (11, 10)
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.why; }

const PairCase kPairCases[] = {
    // The left one is swept first and finds its neighbour still in the way.
    {"stepping right only the right one moves", 1, {10, 10}, {12, 10}},
    // The left one leaves its cell free before the right one is swept.
    {"stepping left both move together", kFirstLeftStep, {9, 10}, {10, 10}},
};

class WalkerPairTest : public ActorTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(WalkerPairTest, SideBySide) {
  const PairCase& c = GetParam();
  MakeMap({{10, 10, "SS"}, {5, 11, "1111111111"}});
  PlacePlayer(70, 3);
  game.sPatternPos = c.sPatternPos;
  SweepActors();
  const std::vector<Where> walkers = FindAll('S');
  ASSERT_EQ(walkers.size(), 2u) << c.why;
  EXPECT_EQ(walkers[0], c.left) << c.why;
  EXPECT_EQ(walkers[1], c.right) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Cases, WalkerPairTest, ::testing::ValuesIn(kPairCases), ByWhy());

TEST_F(ActorTest, AWalkerOnTheBottomRowTakesTheCellsBelowTheGridForGround) {
  MakeMap({{10, 22, "S"}});
  PlacePlayer(70, 3);
  SweepActors();
  EXPECT_EQ(Find('S'), Where(11, 22));
}

TEST_F(ActorTest, AWalkerNeverEntersColumn78) {
  MakeMap({{75, 10, "S"}, {70, 11, "111111111"}});
  PlacePlayer(10, 3);
  SweepActorFrames(10);
  EXPECT_EQ(Find('S'), Where(77, 10));
}

}  // namespace
}  // namespace zv::test
