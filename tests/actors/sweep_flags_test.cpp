// The sweep visits only the cells the grid flags as holding an actor, a moved mark, a star or
// a teleporter. The flags must follow every write, and the sweep must do exactly what a walk
// over every cell does: played side by side with that walk on crowded maps, frame by frame,
// it leaves the same grid and the same screen.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/actors/actors.h"
#include "engine/display/draw.h"
#include "engine/grid.h"
#include "engine/random.h"
#include "engine/state.h"
#include "tests/actors/actor_fixture.h"

namespace zv::test {
namespace {

// Codes a map can hold mid-sweep and after: actors and their marks, twinkling tiles, walls,
// the empty cell, codes that look like actors but are not ("s", "S?"), and no code at all.
const std::vector<CellCode> kCodes = {
    CellCode("0"), CellCode("0"), CellCode("0"), CellCode("0"), CellCode("1"), CellCode("3"),
    CellCode("S"), CellCode("SD"), CellCode("="), CellCode("=D"), CellCode("?"), CellCode("?D"),
    CellCode("*"), CellCode("*D"), CellCode("I"), CellCode("O"), CellCode("s"), CellCode("S?"),
    CellCode("W"), CellCode("^"), CellCode(),
};

// Every flag of the grid against the cell it stands for.
::testing::AssertionResult FlagsMatchCells(const Grid& grid) {
  for (int col = 0; col < kGridCols; ++col) {
    for (int row = 0; row < kGridRows; ++row) {
      const bool flagged = (grid.SweptRows(col) >> row & 1u) != 0;
      if (flagged != Grid::IsSwept(grid(col, row))) {
        return ::testing::AssertionFailure() << "cell (" << col << ", " << row << ") holding \"" << grid(col, row).text()
                                             << "\" is " << (flagged ? "" : "not ") << "flagged";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(GridFlags, FollowEveryWriteClearAndCopy) {
  std::mt19937 random(15);
  Grid grid;
  Grid kept;
  ASSERT_TRUE(FlagsMatchCells(grid));
  for (int step = 0; step < 20000; ++step) {
    const int what = static_cast<int>(random() % 100);
    if (what == 0) {
      grid.Clear();
    } else if (what == 1) {
      kept = grid;  // a copy, as the level checker takes of the game
    } else if (what == 2) {
      grid = kept;
    } else {
      // Writes outside the grid too: they are dropped and must flag nothing.
      const int col = static_cast<int>(random() % (kGridCols + 4)) - 2;
      const int row = static_cast<int>(random() % (kGridRows + 4)) - 2;
      grid.Set(col, row, kCodes[random() % kCodes.size()]);
    }
    ASSERT_TRUE(FlagsMatchCells(grid)) << "after step " << step;
  }
}

// The sweep as the game describes it, cell by cell: down each column, columns 1 to 78, rows 1
// to 22, the five tests in their order; then the second pass over the same cells.
void SweepEveryCell() {
  const long frame = game.frameCount;
  for (int col = 1; col <= 78; ++col) {
    for (int row = 1; row <= 22; ++row) {
      const CellCode& cell = game.grid(col, row);
      if (cell == "*" || cell == "I" || cell == "O") DrawTile(col, row);
      if (game.grid(col, row) == "S" && frame % 2 == 0) MoveSActor(col, row);
      if (game.grid(col, row) == "=" && frame % 8 == 0) MoveEqActor(col, row);
      if (game.grid(col, row) == "?" && frame % 3 == 0) MoveQActor(col, row);
      if (game.grid(col, row) == "*" && frame % 4 == 0) MoveStarActor(col, row);
    }
  }
  for (int col = 1; col <= 78; ++col) {
    for (int row = 1; row <= 22; ++row) {
      const CellCode cell = game.grid(col, row);
      if (cell.size() == 2 && cell.second() == 'D' && (cell.first() == 'S' || cell.first() == '=' || cell.first() == '?' || cell.first() == '*')) {
        game.grid.Set(col, row, CellCode(cell.text().substr(0, 1)));
      }
    }
  }
}

struct Picture {
  Grid grid;
  std::vector<dos::ScreenCell> screen;
  bool operator==(const Picture&) const = default;
};

class SweepFlagsTest : public ActorTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  // A map of every cell drawn at random from kCodes, rows 0 to 22 and columns 0 to 78 (the
  // sweep must leave row 0 and column 0 alone), with few enough "0" cells that actors contest
  // them, and the player somewhere inside.
  void MakeCrowdedMap(unsigned seed) {
    std::mt19937 random(seed);
    for (int col = 0; col < kGridCols; ++col) {
      for (int row = 0; row < kGridRows; ++row) {
        const CellCode& code = kCodes[random() % kCodes.size()];
        // Marks do not outlive a sweep: a map holds plain codes between frames.
        game.grid.Set(col, row, code.second() == 'D' ? CellCode("0") : code);
      }
    }
    PlacePlayer(1 + static_cast<int>(random() % 78), 2 + static_cast<int>(random() % 21));
    game.backgroundColour = static_cast<int>(random() % 8);
  }

  // `frames` frames from the state given, with the random source started from `seed`.
  std::vector<Picture> Play(const State& start, void (*sweep)(), unsigned seed, int frames) {
    game = start;
    screen() = dos::TextScreen{};
    Randomize(seed);
    std::vector<Picture> pictures;
    for (int frame = 0; frame < frames; ++frame) {
      sweep();
      game.frameCount += 1;
      AdvancePatterns();
      Picture picture{game.grid, {}};
      for (int row = 1; row <= dos::kScreenRows; ++row) {
        for (int col = 1; col <= dos::kScreenCols; ++col) picture.screen.push_back(screen().At(row, col));
      }
      pictures.push_back(std::move(picture));
    }
    return pictures;
  }
};

TEST_P(SweepFlagsTest, LeavesWhatTheWalkOverEveryCellLeaves) {
  const unsigned seed = GetParam();
  MakeCrowdedMap(seed);
  const State start = game;
  constexpr int kFrames = 240;  // past a whole walk of the walkers and a lap of the rovers
  const std::vector<Picture> walked = Play(start, SweepEveryCell, seed, kFrames);
  const std::vector<Picture> swept = Play(start, SweepActors, seed, kFrames);
  for (int frame = 0; frame < kFrames; ++frame) {
    ASSERT_TRUE(walked[static_cast<std::size_t>(frame)].grid == swept[static_cast<std::size_t>(frame)].grid) << "grid after frame " << frame;
    ASSERT_TRUE(walked[static_cast<std::size_t>(frame)].screen == swept[static_cast<std::size_t>(frame)].screen) << "screen after frame " << frame;
  }
  ASSERT_TRUE(FlagsMatchCells(game.grid));
  EXPECT_NE(start.grid, game.grid);  // the actors did move
}

// Each case a crowded map of its own, drawn at random from its seed.
INSTANTIATE_TEST_SUITE_P(CrowdedMaps, SweepFlagsTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u),
                         [](const auto& caseInfo) { return "Seed" + std::to_string(caseInfo.param); });

}  // namespace
}  // namespace zv::test
