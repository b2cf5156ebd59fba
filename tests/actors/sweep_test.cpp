// The sweep as a whole: its order, its marks, its redraws.
#include <gtest/gtest.h>

#include "engine/actors/actors.h"
#include "engine/state.h"
#include "tests/actors/actor_fixture.h"

namespace zv::test {
namespace {

bool AnyMovedMark() {
  for (int col = 0; col < kGridCols; ++col) {
    for (int row = 0; row < kGridRows; ++row) {
      if (game.grid(col, row).size() == 2) return true;
    }
  }
  return false;
}

TEST_F(ActorTest, NoMovedMarkOutlivesASweep) {
  MakeMap({{5, 6, "S S S"}, {5, 7, "11111111111111"}, {30, 10, "=?*=?*"}, {40, 4, "**??"}, {60, 18, "S=?*"}});
  PlacePlayer(35, 15);
  for (int frame = 0; frame < 120; ++frame) {
    SweepActorFrame();
    ASSERT_FALSE(AnyMovedMark()) << "after frame " << frame;
  }
}

TEST_F(ActorTest, TheFirstInSweepOrderTakesAContestedCell) {
  // A rover stepping right and a chaser stepping left both want (11, 10).
  MakeMap({{10, 10, "?0="}});
  PlacePlayer(5, 10);
  SweepActors();
  EXPECT_EQ(Find('?'), Where(11, 10));
  EXPECT_EQ(Find('='), Where(12, 10));
}

TEST_F(ActorTest, ACellLeftEarlierInTheSweepCanBeEnteredLaterInIt) {
  // The star goes down out of (10, 9); the chaser at (11, 9), swept later, moves left into it.
  MakeMap({{10, 9, "*="}});
  PlacePlayer(5, 9);
  SweepActors();
  EXPECT_EQ(Find('*'), Where(10, 10));
  EXPECT_EQ(Find('='), Where(10, 9));
}

TEST_F(ActorTest, StarsAndTeleportersAreRedrawnInEveryFrame) {
  MakeMap({{10, 9, "*IO."}});
  PlacePlayer(70, 3);
  game.frameCount = 1;  // a frame in which nothing moves
  for (int col = 10; col <= 13; ++col) screen().Put(9, col, dos::ScreenCell{'x', 0x07});
  SweepActors();
  EXPECT_EQ(GlyphAt(9, 10), "*");
  EXPECT_EQ(GlyphAt(9, 11), "@");
  EXPECT_EQ(GlyphAt(9, 12), "@");
  EXPECT_EQ(GlyphAt(9, 13), "x");  // other tiles are left alone
}

TEST_F(ActorTest, AMoveRedrawsBothCells) {
  MakeMap({{10, 9, "?"}});
  PlacePlayer(70, 3);
  screen().Put(9, 10, dos::ScreenCell{'x', 0x07});
  SweepActors();
  EXPECT_EQ(GlyphAt(9, 10), " ");
  EXPECT_EQ(GlyphAt(9, 11), "☺");
  EXPECT_EQ(AttrAt(9, 11), dos::Attribute(14, game.backgroundColour));
}

TEST_F(ActorTest, AdvancePatternsWrapsEachPosition) {
  game.sPatternPos = 30;
  game.starPatternPos = 11;
  game.qPatternPos = 72;
  game.frameCount = 12;  // a multiple of 2, 3 and 4
  AdvancePatterns();
  EXPECT_EQ(game.sPatternPos, 1);
  EXPECT_EQ(game.starPatternPos, 1);
  EXPECT_EQ(game.qPatternPos, 1);
  game.frameCount = 13;
  AdvancePatterns();
  EXPECT_EQ(game.sPatternPos, 1);
  EXPECT_EQ(game.starPatternPos, 1);
  EXPECT_EQ(game.qPatternPos, 1);
}

}  // namespace
}  // namespace zv::test
