// The explosion: its five steps of sparks and dust, its sounds and waits, the blast that
// destroys walkers, chasers and rovers for random points, and in the last world the boss hit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/display/draw.h"
#include "engine/display/explosion.h"
#include "engine/number_text.h"
#include "engine/random.h"
#include "engine/state.h"
#include "engine/variant.h"
#include "tests/bombs/watched_machine.h"
#include "tests/support/case_name.h"

namespace zv::test {
namespace {

constexpr std::uint32_t kSeed = 7;

// The points the blast draws for its n-th enemy after Randomize(seed).
std::vector<int> PointsAfter(std::uint32_t seed, int count) {
  Randomize(seed);
  std::vector<int> points;
  for (int i = 0; i < count; ++i) points.push_back(10 * static_cast<int>(std::floor(10 * Rnd())));
  Randomize(seed);
  return points;
}

class ExplosionTest : public WatchedMachineTest {
 protected:
  void SetBomb(int col, int row) {
    game.bombCol = col;
    game.bombRow = row;
  }
  std::string LevelAsDrawn() {
    dos::TextScreen shown = screen();
    DrawLevel();
    std::string dump = dos::ScreenDump(screen());
    screen() = shown;
    return dump;
  }
};

// Each of the 20 rows drawn (five steps of four rows) is followed by a wait of one tick; the
// row just drawn shows its frame row in light red on even screen rows, yellow on odd ones.
TEST_F(ExplosionTest, FiveStepsOfFourRowsEachWithItsSound) {
  static const char* const kSteps[5][4] = {
      {"    ", "    ", "    ", " *  "},
      {"    ", ".   ", " * .", "*** "},
      {"  . ", " . *", "**  ", "****"},
      {"    ", ".   ", "  ..", "..  "},
      {"    ", ".   ", "  ..", "..  "},  // the last step shows the dust again
  };
  game.backgroundColour = 1;
  ShowMap({});
  SetBomb(40, 11);
  std::vector<std::string> shown;
  std::vector<std::uint8_t> colours;
  int row = 0;
  onWait = [&] {
    if (row >= 20) return;
    const int screenRow = 11 - 3 + row % 4;
    shown.push_back(Text(screenRow, 38, 41));
    colours.push_back(AttrAt(screenRow, 39));
    ++row;
  };
  ExplodeBomb();
  ASSERT_EQ(shown.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    const int screenRow = 8 + i % 4;
    EXPECT_EQ(shown[i], kSteps[i / 4][i % 4]) << "step " << i / 4 + 1 << " row " << i % 4 + 1;
    EXPECT_EQ(colours[i], dos::Attribute(screenRow % 2 == 0 ? 12 : 14, 1)) << "screen row " << screenRow;
  }
  EXPECT_EQ(timeline, (std::vector<std::string>{"sfx 4 @4", "sfx 4 @8", "sfx 4 @12", "sfx 4 @16", "sfx 4 @20",
                                                "sfx 20 @20"}));
  EXPECT_EQ(dos::ScreenDump(screen()), LevelAsDrawn()) << "the playfield is drawn again";
  EXPECT_EQ(machine().TimerState(), dos::Trap::On);
}

// Top row first, left to right: the "S" above is destroyed before the "=" further down and
// left of it. Each number is shown for 0.2 s before its enemy goes, then 1 s more.
TEST_F(ExplosionTest, TwoEnemiesOneAfterTheOther) {
  ShowMap({});
  game.grid.Set(41, 7, CellCode("S"));
  game.grid.Set(38, 9, CellCode("="));
  game.score = 100;
  SetBomb(40, 10);
  const std::vector<int> points = PointsAfter(kSeed, 2);
  const std::string first = NumberText(points[0]);
  const std::string second = NumberText(points[1]);
  std::vector<std::string> numbersShown;  // what the two enemies' places show at each number
  onWait = [&] {
    if (NowTicks() == 20 || NowTicks() == 42) {
      numbersShown.push_back(Text(7, 40, 39 + static_cast<int>(first.size())) + "|" +
                             Text(9, 37, 36 + static_cast<int>(second.size())));
    }
  };
  ExplodeBomb();

  ASSERT_EQ(numbersShown.size(), 2u);
  EXPECT_EQ(numbersShown[0].substr(0, first.size()), first) << "digits start at the walker's column";
  EXPECT_EQ(numbersShown[1], first + "|" + second) << "the first number stays while the second is shown";
  EXPECT_EQ(AttrAt(9, 38), dos::Attribute(0, 0)) << "numbers are gone after the redraw";
  EXPECT_EQ(game.grid(41, 7), CellCode("0"));
  EXPECT_EQ(game.grid(38, 9), CellCode("0"));
  EXPECT_EQ(game.score, 100 + points[0] + points[1]);
  EXPECT_EQ(timeline.back(), "sfx 20 @20") << "no sound for the enemies";
  EXPECT_EQ(NowTicks(), 20 + 2 * (4 + 18));
}

// Only "S", "?" and "=" in the five rows and four columns of the blast go.
TEST_F(ExplosionTest, BlastAreaAndWhatItDestroys) {
  struct Cell {
    int col, row;
    const char* code;
    bool destroyed;
    const char* why;
  };
  const Cell kCells[] = {
      {38, 6, "S", true, "top left corner: one row above the drawing area"},
      {41, 10, "?", true, "bottom right corner: the bomb's row, one column right"},
      {39, 8, "=", true, "a chaser"},
      {40, 9, "*", false, "stars are not hurt by bombs"},
      {40, 8, "SD", false, "a moved mark is not an enemy"},
      {39, 10, "W", false, "a diamond"},
      {38, 10, "\xA2", false, "a bomb supply"},
      {41, 6, "1", false, "a wall"},
      {37, 8, "S", false, "one column too far left"},
      {42, 8, "S", false, "one column too far right"},
      {39, 5, "S", false, "one row too high"},
      {39, 11, "S", false, "below the bomb"},
  };
  ShowMap({});
  for (const Cell& cell : kCells) game.grid.Set(cell.col, cell.row, CellCode(cell.code));
  SetBomb(40, 10);
  Randomize(kSeed);
  ExplodeBomb();
  for (const Cell& cell : kCells) {
    EXPECT_EQ(game.grid(cell.col, cell.row), CellCode(cell.destroyed ? "0" : cell.code)) << cell.why;
  }
  EXPECT_EQ(NowTicks(), 20 + 3 * (4 + 18));
}

TEST_F(ExplosionTest, AnEnemyWorthNothingIsStillDestroyed) {
  std::uint32_t seed = 1;
  while (PointsAfter(seed, 1)[0] != 0) ++seed;
  ShowMap({});
  game.grid.Set(40, 10, CellCode("?"));
  game.score = 50;
  SetBomb(40, 10);
  std::string shown;
  onWait = [&] {
    if (NowTicks() == 20) shown = Text(10, 39, 42);
  };
  ExplodeBomb();
  EXPECT_EQ(shown, " 0  ");
  EXPECT_EQ(game.grid(40, 10), CellCode("0"));
  EXPECT_EQ(game.score, 50);
}

// In column 1 there is no column left of the enemy for the sign: the number starts in column 1.
TEST_F(ExplosionTest, NumberOfAnEnemyInColumnOneStartsInColumnOne) {
  ShowMap({});
  game.grid.Set(1, 12, CellCode("S"));
  SetBomb(3, 12);
  const int points = PointsAfter(kSeed, 1)[0];
  std::string shown;
  onWait = [&] {
    if (NowTicks() == 20) shown = Text(12, 1, 4);
  };
  ExplodeBomb();
  const std::string number = NumberText(points);
  EXPECT_EQ(shown.substr(0, number.size()), number);
  EXPECT_EQ(game.grid(1, 12), CellCode("0"));
}

// A bomb stopped in row 4 draws its top frame row over the status line.
TEST_F(ExplosionTest, BombInRowFourDrawsOverTheStatusLine) {
  ShowMap({});
  SetBomb(40, 4);
  std::string top;
  std::uint8_t colour = 0;
  onWait = [&] {
    if (NowTicks() == 8) {
      top = Text(2, 38, 41);
      colour = AttrAt(1, 38);
    }
  };
  ExplodeBomb();
  EXPECT_EQ(top, ".   ");
  EXPECT_EQ(colour, dos::Attribute(14, 0)) << "row 1 is odd: yellow";
}

TEST_F(ExplosionTest, KeysPressedDuringTheExplosionAreDiscarded) {
  ShowMap({});
  SetBomb(40, 10);
  machine().keys.Push("a");
  machine().keys.Push(dos::kKeyEsc);
  machine().keys.Push(dos::kKeyLeft);
  ExplodeBomb();
  EXPECT_TRUE(machine().keys.Empty());
}

// The last world's boss: rows bossTop and bossTop + 1, columns bossCol to bossCol + 8.
struct BossCase {
  const char* why;
  bool finale;
  int bossTop;
  int bombCol, bombRow;
  const char* healthBefore;
  const char* healthAfter;
  int hitSounds;
};

void PrintTo(const BossCase& c, std::ostream* os) { *os << c.why; }

const BossCase kBossCases[] = {
    {"a blast over eight cells of the boss is one hit", true, 18, 32, 20, "111111", "111110", 4},
    {"the last hit empties the bar", true, 18, 32, 20, "100000", "000000", 4},
    {"an empty bar stays empty, the hit still sounds", true, 18, 32, 20, "000000", "000000", 4},
    {"the blast's top row, above the drawing area, reaches it", true, 12, 32, 17, "111100", "111000", 4},
    {"one column of the blast on the boss's right edge", true, 18, 40, 19, "111000", "110000", 4},
    {"one column of the blast on the boss's left edge", true, 18, 29, 19, "110000", "100000", 4},
    {"a blast right of the boss misses", true, 18, 41, 19, "111111", "111111", 0},
    {"a blast left of the boss misses", true, 18, 28, 19, "111111", "111111", 0},
    {"a blast on the boss's third row only misses", true, 10, 32, 16, "111111", "111111", 0},
    {"in world there is no boss", false, 18, 32, 20, "111111", "111111", 0},
};

class BossHitTest : public WatchedMachineTest, public ::testing::WithParamInterface<BossCase> {};

TEST_P(BossHitTest, OneStepPerBlastAtMost) {
  const BossCase& hit = GetParam();
  variant.finale = hit.finale;
  ShowMap({});
  game.bossTop = hit.bossTop;
  game.bossCol = 30;
  game.bossHealth = hit.healthBefore;
  game.bossHitThisBlast = 1;  // left over from an earlier blast
  game.bombCol = hit.bombCol;
  game.bombRow = hit.bombRow;
  ExplodeBomb();
  EXPECT_EQ(game.bossHealth, hit.healthAfter);
  EXPECT_EQ(EventsStartingWith("sfx 12").size(), static_cast<std::size_t>(hit.hitSounds));
  if (hit.hitSounds > 0) {
    std::vector<std::string> tail(timeline.end() - 5, timeline.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"sfx 20 @20", "sfx 12 @20", "sfx 12 @20", "sfx 12 @20", "sfx 12 @20"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Blasts, BossHitTest, ::testing::ValuesIn(kBossCases), ByWhy());

TEST_F(ExplosionTest, EveryBlastCanHitTheBossOnce) {
  variant.finale = true;
  ShowMap({});
  game.bossTop = 18;
  game.bossCol = 30;
  for (const char* expected : {"111110", "111100", "111000"}) {
    SetBomb(34, 19);
    ExplodeBomb();
    EXPECT_EQ(game.bossHealth, expected);
  }
}

}  // namespace
}  // namespace zv::test
