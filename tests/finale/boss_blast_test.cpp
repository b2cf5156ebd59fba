// Bomb blasts against the boss: one step off its health per blast, and the hit that would win
// the level counting for nothing when the player dies in the same frame.
#include <string>

#include "engine/display/explosion.h"
#include "engine/play/play.h"
#include "engine/runner/main_sequence.h"
#include "engine/state.h"
#include "finale/boss.h"
#include "finale/finale.h"
#include "tests/support/virtual_machine.h"

namespace zv {
namespace {

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class BossBlastTest : public test::VirtualMachineTest {
 protected:
  void SetUp() override {
    VirtualMachineTest::SetUp();
    UseFinaleVariant();
    LoadMap({});
    SetBossStartValues();  // at column 3: its hit zone is columns 3-11 of rows 18 and 19
    MoveBoss();
  }
};

TEST_F(BossBlastTest, OneBlastTakesOneStepHoweverManyZoneCellsItCovers) {
  const struct {
    int bombCol, bombRow;
    const char* bossHealth;
    const char* why;
  } kCases[] = {
      {12, 20, "111110", "columns 10-11 of both zone rows: four cells"},
      {6, 20, "111110", "columns 4-7 of both zone rows: eight cells"},
      {6, 18, "111110", "only the zone's top row"},
      {16, 20, "111111", "columns 14-17, right of the zone"},
      {6, 17, "111111", "rows 13-17, above the zone"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.why);
    game.bossHealth = kBossFullHealth;
    log_.text.clear();
    game.bombCol = c.bombCol;
    game.bombRow = c.bombRow;
    ExplodeBomb();
    EXPECT_EQ(game.bossHealth, c.bossHealth);
    EXPECT_EQ(Count(log(), "sfx 12"), game.bossHealth == kBossFullHealth ? 0 : 4);
  }
}

TEST_F(BossBlastTest, DyingInTheFrameOfTheSixthHitLoses) {
  const struct {
    int playerRow;
    int timeLeft;
    const char* why;
  } kCases[] = {
      {10, 0, "the clock has run out"},
      {20, 99, "the player drops into row 21 as it throws"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.why);
    LoadMap({});
    game.grid.Set(2, 11, CellCode("1"));  // the ledge at row 10; nothing holds the player at row 20
    SetStartValues();
    SetBossStartValues();
    game.bossHealth = "100000";
    game.livesLeft = 3;
    game.worldNumber = 10;
    game.playerCol = 2;
    game.playerRow = c.playerRow;
    game.timeLeft = c.timeLeft;
    log_.text.clear();
    machine().keys.Push("D");  // the throw lands on the boss at column 3

    PlayLevel();

    EXPECT_EQ(game.bossHealth, kBossDefeated);
    EXPECT_EQ(game.healthBar, "0000");
    EXPECT_EQ(game.livesLeft, 2);
    EXPECT_EQ(game.worldNumber, 10);
    EXPECT_EQ(Count(log(), "end lost"), 1);
    EXPECT_EQ(Count(log(), "tune"), 0) << "no fanfare";
  }
}

}  // namespace
}  // namespace zv
