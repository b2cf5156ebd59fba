// The star "*" bobs 3 down, waits 5 moves and comes 3 up; the rover "?" flies a closed route.
#include <gtest/gtest.h>

#include <vector>

#include "engine/state.h"
#include "engine/actors/actors.h"
#include "tests/actors/actor_fixture.h"

namespace zv::test {
namespace {

TEST_F(ActorTest, AStarBobsBackToItsStartEvery44Frames) {
  MakeMap({{30, 8, "*"}});
  PlacePlayer(70, 3);
  std::vector<int> rows;
  for (int move = 0; move < 11; ++move) {
    // Any four frames in a row hold exactly one star move, so each entry in rows is the star's row
    // after one more move. Eleven moves of four frames make the 44.
    SweepActorFrames(4);
    rows.push_back(Find('*').second);
  }
  EXPECT_EQ(rows, (std::vector<int>{9, 10, 11, 11, 11, 11, 11, 11, 10, 9, 8}));
  EXPECT_EQ(Find('*'), Where(30, 8));
  SweepActorFrames(44);
  EXPECT_EQ(Find('*'), Where(30, 8));
}

TEST_F(ActorTest, ARoverFliesItsRouteBackToItsStartEvery216Frames) {
  MakeMap({{30, 8, "?"}});
  PlacePlayer(70, 3);
  SweepActorFrames(3 * 8);
  EXPECT_EQ(Find('?'), Where(38, 8));
  SweepActorFrames(3 * 4);
  EXPECT_EQ(Find('?'), Where(38, 12));
  // The route has 72 steps, one every 3 frames, which makes 216 frames. The 24 and 12 frames
  // already played are taken off.
  SweepActorFrames(216 - 36);
  EXPECT_EQ(Find('?'), Where(30, 8));
  EXPECT_EQ(game.qPatternPos, 1);
}

TEST_F(ActorTest, ABlockedStarDriftsOffTheRouteOfTheOthers) {
  MakeMap({{30, 8, "*"}, {30, 9, "1"}, {40, 8, "*"}});
  PlacePlayer(70, 3);
  // The wall costs the first star its three steps down, but the pattern goes on, so the three
  // steps up carry it from row 8 to row 5.
  SweepActorFrames(44);
  EXPECT_EQ(FindAll('*'), (std::vector<Where>{{30, 5}, {40, 8}}));
}

TEST_F(ActorTest, FlyersEnterColumn78ButNotRow1Row22OrColumn1) {
  MakeMap({{77, 8, "?"}, {3, 2, "*"}, {5, 21, "*"}});
  PlacePlayer(40, 15);
  game.starPatternPos = 9;  // "U"
  SweepActors();
  EXPECT_EQ(Find('?'), Where(78, 8));
  EXPECT_EQ(FindAll('*'), (std::vector<Where>{{3, 2}, {5, 20}}));
  // SweepActors alone does not move frameCount on, so this sweep is again one in which the flyers
  // move. The second star is put back on row 21 to try row 22.
  game.starPatternPos = 1;  // "D"
  game.grid.Set(5, 20, CellCode("0"));
  game.grid.Set(5, 21, CellCode("*"));
  SweepActors();
  EXPECT_EQ(FindAll('*'), (std::vector<Where>{{3, 3}, {5, 21}}));
  // With "L" in all 72 places the rover tries to go left whatever qPatternPos is.
  game.qPattern = std::string(72, 'L');
  game.grid.Set(78, 8, CellCode("0"));
  game.grid.Set(2, 8, CellCode("?"));
  SweepActors();
  EXPECT_EQ(Find('?'), Where(2, 8));
}

}  // namespace
}  // namespace zv::test
