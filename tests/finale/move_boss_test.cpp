// MoveBoss on its own: where the boss stands, how it is drawn, where it may walk, its wave.
#include <algorithm>
#include <string>

#include "engine/state.h"
#include "engine/variant.h"
#include "finale/boss.h"
#include "finale/finale.h"
#include "platform/screen/text_screen.h"
#include "tests/support/virtual_machine.h"

namespace zv {
namespace {

using dos::kLightRed;
using dos::kRed;
using dos::kYellow;
constexpr int kBlueBackground = 1;

class MoveBossTest : public test::VirtualMachineTest {
 protected:
  void SetUp() override {
    VirtualMachineTest::SetUp();
    UseFinaleVariant();
    LoadMap({});
    game.backgroundColour = kBlueBackground;
    SetBossStartValues();
  }

  // The boss's part of one frame, in the frame loop's order: its move in even frames, then,
  // once the frame is counted, the pattern advance.
  void BossFrame() {
    if (game.frameCount % 2 == 0) MoveBoss();
    game.frameCount += 1;
    AdvanceBossPattern();
  }

  void ExpectPictureAt(int col, int foreground) {
    const std::string lines[] = {" ██████ ", "█ \\  / █", "█ │  │ █"};
    for (int i = 0; i < 3; ++i) {
      std::string shown;
      for (int c = col; c < col + 8; ++c) {
        shown += GlyphAt(18 + i, c);
        EXPECT_EQ(AttrAt(18 + i, c), dos::Attribute(foreground, kBlueBackground)) << "row " << 18 + i << " col " << c;
      }
      EXPECT_EQ(shown, lines[i]) << "row " << 18 + i;
    }
  }
};

TEST_F(MoveBossTest, StandsAtColumnThreeInRedAtTheStart) {
  MoveBoss();
  EXPECT_EQ(game.bossCol, 3);
  EXPECT_EQ(game.bossPatternPos, 1);
  ExpectPictureAt(3, kRed);
}

TEST_F(MoveBossTest, ColourFollowsItsHealth) {
  struct Case {
    const char* bossHealth;
    int foreground;
  };
  const Case kCases[] = {
      {"111111", kRed},      {"111110", kRed},       // one hit: still red
      {"111100", kLightRed}, {"111000", kLightRed},  // after the second hit
      {"110000", kYellow},   {"100000", kYellow},    // after the fourth
      {"000000", kYellow},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.bossHealth);
    game.bossHealth = c.bossHealth;
    MoveBoss();
    ExpectPictureAt(3, c.foreground);
  }
}

TEST_F(MoveBossTest, ErasesWithTheMapTilesUnderIt) {
  game.grid.Set(3, 19, CellCode("1"));  // a wall the picture covers
  for (int frame = 0; frame < 2 * 19; ++frame) BossFrame();  // steps 1-19: waits, the wave, one step right
  EXPECT_EQ(game.bossCol, 4);
  MoveBoss();  // step 20: one more column right
  EXPECT_EQ(game.bossCol, 5);
  EXPECT_EQ(GlyphAt(19, 3), "▓");
  EXPECT_EQ(GlyphAt(18, 4), " ") << "the picture's left column has moved on";
  ExpectPictureAt(5, kRed);
}

TEST_F(MoveBossTest, WalksBetweenColumnsThreeAndSixtyEight) {
  int leftmost = game.bossCol, rightmost = game.bossCol;
  for (int frame = 0; frame < 3 * 2 * kBossPatternLength; ++frame) {
    BossFrame();
    leftmost = std::min(leftmost, game.bossCol);
    rightmost = std::max(rightmost, game.bossCol);
    if (frame == 2 * kBossPatternLength - 1) {
      EXPECT_EQ(game.bossCol, 4) << "after the first walk";
    }
  }
  EXPECT_EQ(leftmost, 3);
  EXPECT_EQ(rightmost, 68);
  EXPECT_EQ(game.bossPatternPos, 1) << "three whole walks";
}

TEST_F(MoveBossTest, FirstWaveComesInFrameThirtyFour) {
  const struct {
    int col, row;
    const char* before;
    const char* after;
  } kWaveCells[] = {
      {24, 2, "1", "S"}, {42, 2, "S", "S"}, {58, 2, "W", "S"}, {71, 2, "0", "S"},
      {3, 8, "~", "\xA2"}, {75, 8, "\xA2", "\xA2"},
  };
  for (const auto& cell : kWaveCells) game.grid.Set(cell.col, cell.row, CellCode(cell.before));
  int waveFrame = -1;
  for (int frame = 0; frame < 60 && waveFrame < 0; ++frame) {
    BossFrame();
    if (log().find("sfx 18") != std::string::npos) waveFrame = frame;
  }
  EXPECT_EQ(waveFrame, 34);
  for (const auto& cell : kWaveCells) {
    EXPECT_EQ(game.grid(cell.col, cell.row), CellCode(cell.after)) << cell.col << "," << cell.row;
  }
  EXPECT_EQ(GlyphAt(2, 24), "☺") << "the level is redrawn with the new walkers";
  EXPECT_EQ(GlyphAt(8, 75), "ó");
  ExpectPictureAt(3, kRed);
}

}  // namespace
}  // namespace zv
