// Every "I" leads to the topmost "O", the leftmost of its row.
#include <gtest/gtest.h>

#include "engine/state.h"
#include "platform/keyboard/key_buffer.h"
#include "tests/play/play_fixture.h"

namespace zv::test {
namespace {

// The exit at column 5 is the leftmost of all but lies in row 7, so row 5 wins first and then
// column 20 over 30. Column 30 is painted before 20, so the order of painting cannot give the
// right answer by luck.
TEST_F(PlayTest, TeleportGoesToTheTopmostLeftmostExit) {
  MakeMap({{10, 11, "1"}, {10, 10, "I"}, {30, 5, "O"}, {20, 5, "O"}, {5, 7, "O"}, {20, 6, "1"}});
  PlacePlayer(10, 10);
  Step();
  EXPECT_EQ(game.playerCol, 20);
  EXPECT_EQ(game.playerRow, 5);
  EXPECT_EQ(log(), "0 sfx 13\n0 sfx 14\n");
  EXPECT_EQ(GlyphAt(5, 20), "█");
  EXPECT_EQ(game.healthBar, "1111");  // the teleport sound is not a hit
}

// The tile is looked at after the key move: Right goes to (11, 10), and the same update carries
// the player on to (40, 3).
TEST_F(PlayTest, WalkingIntoAnEntranceTeleportsInTheSameStep) {
  MakeMap({{10, 11, "11"}, {11, 10, "I"}, {40, 3, "O"}});
  PlacePlayer(10, 10);
  Step(dos::kKeyRight);
  EXPECT_EQ(game.playerCol, 40);
  EXPECT_EQ(game.playerRow, 3);
}

// Both sounds come again in each step, so two steps give two of each.
TEST_F(PlayTest, WithoutAnExitThePlayerStaysOnTheEntrance) {
  MakeMap({{10, 11, "1"}, {10, 10, "I"}});
  PlacePlayer(10, 10);
  Step();
  Step();
  EXPECT_EQ(game.playerCol, 10);
  EXPECT_EQ(game.playerRow, 10);
  EXPECT_EQ(Count("sfx 13"), 2);
  EXPECT_EQ(Count("sfx 14"), 2);
}

TEST_F(PlayTest, AnExitInTheBottomRowKills) {
  MakeMap({{10, 11, "1"}, {10, 10, "I"}, {15, 22, "O"}});
  PlacePlayer(10, 10);
  Step();
  EXPECT_EQ(game.playerRow, 22);
  EXPECT_EQ(game.healthBar, "0000");
}

TEST_F(PlayTest, AnExitInColumn78IsLeftForColumn77NextFrame) {
  // The wall under columns 77 and 78 keeps the player in row 5 during the second step, so only the
  // column changes.
  MakeMap({{10, 11, "1"}, {10, 10, "I"}, {78, 5, "O"}, {77, 6, "11"}});
  PlacePlayer(10, 10);
  Step();
  EXPECT_EQ(game.playerCol, 78);
  EXPECT_EQ(GlyphAt(5, 78), "█");
  Step();
  EXPECT_EQ(game.playerCol, 77);
  EXPECT_EQ(game.playerRow, 5);
  EXPECT_EQ(GlyphAt(5, 78), "@");  // the exit redrawn before the correction
}

}  // namespace
}  // namespace zv::test
