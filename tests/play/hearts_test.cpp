// The heart bar, the protection after a hit and the clock.
#include <gtest/gtest.h>

#include <vector>

#include "engine/display/tiles.h"
#include "engine/play/play.h"
#include "engine/state.h"
#include "tests/play/play_fixture.h"

namespace zv::test {
namespace {

TEST_F(PlayTest, FourHitsEmptyTheBarFromTheRight) {
  const std::vector<std::string> bars = {"1110", "1100", "1000", "0000", "0000"};
  for (std::size_t hit = 0; hit < bars.size(); ++hit) {
    LoseHeart();
    EXPECT_EQ(game.healthBar, bars[hit]) << "hit " << hit + 1;
  }
  EXPECT_EQ(Count("sfx 13"), 5);
}

TEST_F(PlayTest, AHitProtectsForThreeTimerSeconds) {
  MakeMap({{10, 11, "1"}, {10, 10, "^"}});
  PlacePlayer(10, 10);
  struct Frame {
    int timeLeft;  // when the frame runs
    const char* healthBar;
    int invulnerable;
  };
  // Hit at 50; 47 ends the protection after its hazard test, so the frame after it hurts.
  const Frame frames[] = {
      {50, "1110", 1}, {50, "1110", 1}, {49, "1110", 1}, {48, "1110", 1},
      {47, "1110", 0}, {47, "1100", 1}, {46, "1100", 1}, {44, "1100", 0},
  };
  for (const Frame& frame : frames) {
    game.timeLeft = frame.timeLeft;
    Step();
    EXPECT_EQ(game.healthBar, frame.healthBar) << "at " << frame.timeLeft;
    EXPECT_EQ(game.invulnerable, frame.invulnerable) << "at " << frame.timeLeft;
  }
  EXPECT_EQ(game.hitTime, 0);
}

TEST_F(PlayTest, TheProtectionEndsEvenWhenAThrowCarriedTheClockPastItsLastSecond) {
  // Hit at 50; 47 came at a frame start, a long throw in that frame let 46 fall due, and the
  // timer served it on the throw's way out: the player's step never saw 47.
  MakeMap({{10, 11, "1"}});
  PlacePlayer(10, 10);
  game.invulnerable = 1;
  game.hitTime = 50;
  game.timeLeft = 46;
  Step();
  EXPECT_EQ(game.invulnerable, 0);
  EXPECT_EQ(game.hitTime, 0);
}

TEST_F(PlayTest, TheClockCountsTheProtectionDown) {
  MakeMap({{10, 11, "1"}, {10, 10, "*"}});  // a star that never moves here
  PlacePlayer(10, 10);
  game.timeLeft = 50;
  Step();
  for (int tick = 0; tick < 3; ++tick) {
    TimerTick();
    Step();
  }
  EXPECT_EQ(game.timeLeft, 47);
  EXPECT_EQ(game.healthBar, "1110");
  Step();
  EXPECT_EQ(game.healthBar, "1100");
}

TEST_F(PlayTest, TheProtectedPlayerFlickersInRandomColours) {
  MakeMap({{10, 11, "1"}});
  PlacePlayer(10, 10);
  Step();
  EXPECT_EQ(AttrAt(10, 10), dos::Attribute(3, game.backgroundColour));
  game.invulnerable = 1;
  game.hitTime = 90;  // far from timeLeft: the protection goes on
  for (int frame = 0; frame < 50; ++frame) {
    Step();
    const std::uint8_t attr = AttrAt(10, 10);
    bool fromTheFlicker = false;
    for (int colour = 15; colour <= 30; ++colour) fromTheFlicker |= attr == dos::Attribute(colour, game.backgroundColour);
    EXPECT_TRUE(fromTheFlicker) << "attribute " << int(attr);
    EXPECT_EQ(screen().At(10, 10).ch, kGlyphPlayer);
  }
}

TEST_F(PlayTest, TimerTickTakesOneSecond) {
  TimerTick();
  TimerTick();
  EXPECT_EQ(game.timeLeft, 97);
}

}  // namespace
}  // namespace zv::test
