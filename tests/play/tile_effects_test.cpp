// What the tile under the player does, one step standing on it (a wall under every case).
#include <gtest/gtest.h>

#include "engine/state.h"
#include "engine/variant.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/screen/cp437.h"
#include "tests/play/play_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/logged_events.h"

namespace zv::test {
namespace {

// Stands the player on one tile and checks what a step changes: the cell, the bombs, the diamond
// flags, the heart bar and the sounds logged. TileEffectTest writes the tile straight into the
// grid, and Flags and Effects fold the state and the log into single values that compare with a
// table row. The separate tests after it cover what needs more than one step or another starting
// state: winning with the last diamond, a flag cleared beforehand, the last world, and water,
// whose sound depends on a key.
struct TileCase {
  const char* why;
  const char* cell;          // under the player at (10, 10)
  const char* cellAfter;     // the grid cell after the step
  int bombCount;             // from 5
  int flags;                 // diamondW..Z as four digits, from 1111
  const char* healthBar;     // from "1111"
  const char* effects;       // the effects logged, in order
};

void PrintTo(const TileCase& c, std::ostream* os) { *os << c.why; }

// The flags are decimal digits without leading zeros: W taken leaves 0, 1, 1, 1, written 111,
// since 0111 would be an octal number, 73. Pickups leave "0" in the cell, while whatever hurts
// stays in it and takes one heart from the right.
const TileCase kTileCases[] = {
    {"a bomb supply gives three bombs", "ó", "0", 8, 1111, "1111", "sfx 3;"},
    {"W is taken", "W", "0", 5, 111, "1111", "sfx 10;"},
    {"X is taken", "X", "0", 5, 1011, "1111", "sfx 10;"},
    {"Y is taken", "Y", "0", 5, 1101, "1111", "sfx 10;"},
    {"Z is taken", "Z", "0", 5, 1110, "1111", "sfx 10;"},
    {"a walker hurts", "S", "S", 5, 1111, "1110", "sfx 13;"},
    {"a walker's moved mark hurts", "SD", "SD", 5, 1111, "1110", "sfx 13;"},
    {"a chaser hurts", "=", "=", 5, 1111, "1110", "sfx 13;"},
    {"a rover hurts", "?", "?", 5, 1111, "1110", "sfx 13;"},
    {"a star hurts", "*", "*", 5, 1111, "1110", "sfx 13;"},
    {"a star's moved mark hurts", "*D", "*D", 5, 1111, "1110", "sfx 13;"},
    {"lava hurts", "^", "^", 5, 1111, "1110", "sfx 13;"},
    {"the spike hurts", "│", "│", 5, 1111, "1110", "sfx 13;"},
    {"a teleporter exit does nothing", "O", "O", 5, 1111, "1111", ""},
    {"a dot does nothing", ".", ".", 5, 1111, "1111", ""},
    {"water does nothing without a key", "~", "~", 5, 1111, "1111", ""},
};

// Works as long as each flag is 0 or 1. With X taken it gives 1000 + 0 + 10 + 1 = 1011.
int Flags() { return game.diamondW * 1000 + game.diamondX * 100 + game.diamondY * 10 + game.diamondZ; }

// Keeps the sound events in log order and drops the others. An empty result means that no sound
// was logged, which is what the cases without an effect expect.
std::string Effects(const std::string& log) {
  std::string out;
  for (const LoggedEvent& logged : LoggedEvents(log)) {
    if (logged.event.starts_with("sfx ")) out += logged.event + ";";
  }
  return out;
}

class TileEffectTest : public PlayTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(TileEffectTest, StandingOnIt) {
  const TileCase& c = GetParam();
  // The floor keeps the player on the tile: without it the step would begin with a fall to row 11
  // and test the wrong cell.
  MakeMap({{10, 11, "1"}});
  // Two-character moved marks are put in directly.
  game.grid.Set(10, 10, CellCode(dos::Utf8ToCp437(c.cell)));
  PlacePlayer(10, 10);
  Step();
  EXPECT_EQ(Cell(10, 10), c.cellAfter) << c.why;
  EXPECT_EQ(game.bombCount, c.bombCount) << c.why;
  EXPECT_EQ(Flags(), c.flags) << c.why;
  EXPECT_EQ(game.healthBar, c.healthBar) << c.why;
  EXPECT_EQ(Effects(log()), c.effects) << c.why;
  // Taking one diamond leaves three flags at 1, so the level must go on even in the four diamond
  // cases.
  EXPECT_EQ(game.levelOver, 0) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Cases, TileEffectTest, ::testing::ValuesIn(kTileCases), ByWhy());

TEST_F(PlayTest, TheLastDiamondWinsTheLevel) {
  MakeMap({{10, 11, "11"}, {11, 10, "Z"}});
  PlacePlayer(10, 10);
  // Leaves Z as the one flag still set, so that a single pickup can end the level.
  game.diamondW = game.diamondX = game.diamondY = 0;
  // A step beside the diamond shows that three cleared flags are not enough and that the win comes
  // with the pickup in the next step.
  Step();
  EXPECT_EQ(game.levelOver, 0);
  Step(dos::kKeyRight);
  EXPECT_EQ(game.diamondZ, 0);
  EXPECT_EQ(game.levelOver, 1);
}

TEST_F(PlayTest, ADiamondWhoseFlagIsAlreadyClearedIsStillTaken) {
  MakeMap({{10, 11, "1"}, {10, 10, "X"}});
  PlacePlayer(10, 10);
  // The tile and its flag disagree here. The pickup goes by the tile: the cell is emptied and the
  // sound logged, and with W, Y and Z still at 1 the level is not over.
  game.diamondX = 0;
  Step();
  EXPECT_EQ(Cell(10, 10), "0");
  EXPECT_EQ(Count("sfx 10"), 1);
  EXPECT_EQ(game.levelOver, 0);
}

TEST_F(PlayTest, TheLastWorldTakesNoDiamonds) {
  // The one difference from the table's case for W. With it the cell, the flag and the log stay as
  // they were.
  variant.finale = true;
  MakeMap({{10, 11, "1"}, {10, 10, "W"}});
  PlacePlayer(10, 10);
  Step();
  EXPECT_EQ(Cell(10, 10), "W");
  EXPECT_EQ(game.diamondW, 1);
  EXPECT_EQ(Count("sfx 10"), 0);
}

TEST_F(PlayTest, WaterSoundsOnlyInFramesWithAKey) {
  MakeMap({{10, 11, "11"}, {11, 10, "~"}});
  PlacePlayer(10, 10);
  Step(dos::kKeyRight);  // into the water: the sound comes after the move
  EXPECT_EQ(Count("sfx 1"), 1);
  Step();  // no key: silent
  EXPECT_EQ(Count("sfx 1"), 1);
  Step("q");  // any key, also one of no entry
  EXPECT_EQ(Count("sfx 1"), 2);
  // The wall at (11, 11) is what the jump starts from; water in the player's own cell doesn't
  // prevent it, unlike a climbing tile.
  Step(" ");  // a jump starts from inside the water
  EXPECT_EQ(Count("sfx 1"), 3);
  EXPECT_EQ(game.jumpPhase, 1);
}

TEST_F(PlayTest, ThePlayerFallsThroughWater) {
  // The first step falls from row 10 into the water in 11 and the second on to 12, where the wall
  // in 13 holds the player. Neither step has a key, so passing through the water is silent.
  MakeMap({{10, 11, "~"}, {10, 13, "1"}});
  PlacePlayer(10, 10);
  Step();
  Step();
  EXPECT_EQ(game.playerRow, 12);
  EXPECT_EQ(Count("sfx 1"), 0);
}

}  // namespace
}  // namespace zv::test
