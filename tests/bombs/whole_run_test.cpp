// Whole runs of world through the simulator, as the launcher starts it: a level won with a bomb
// thrown on the way, the quit from the pause dialog, the clock running out, a throw's keys
// discarded, the sixth throw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/random.h"
#include "simulator/simulator.h"
#include "tests/support/game_folder_fixture.h"

namespace zv::test {
namespace {

constexpr std::uint32_t kSeed = 11;

// The fixture level: the player at (40, 21) under a two-cell ceiling, a walker sealed in walls
// within the blast of an upward throw, and the diamonds W, X, Y, Z right of the player.
// TEMP.DAT: 3 lives, world 1, score 250, no diamond collected yet.
class WholeRunTest : public ::testing::Test {
 protected:
  void SetUp() override { folder.CopyFixture("bombs"); }

  SimResult Run(const std::string& script, long maxFrames = 200) {
    SimOptions options;
    options.dir = folder.path();
    options.seed = kSeed;
    options.keys = ParseKeyScript(script);
    options.maxFrames = maxFrames;
    return Simulate(options);
  }
  static long Count(const std::string& log, const std::string& event) {
    long count = 0;
    for (std::size_t at = log.find(" " + event + "\n"); at != std::string::npos;
         at = log.find(" " + event + "\n", at + 1)) {
      ++count;
    }
    return count;
  }
  // The part of the log before the frame loop's end.
  static std::string PlayPart(const std::string& log) { return log.substr(0, log.find(" end ")); }

  GameFolderFixture folder;
};

TEST_F(WholeRunTest, WonLevelWritesTheNextWorldAndTheScoreWithItsBonus) {
  Randomize(kSeed);
  const int walkerPoints = 10 * static_cast<int>(std::floor(10 * Rnd()));
  const SimResult run = Run(
      "0 S\n"  // the bomb explodes in the ceiling and takes the walker with it
      "1 Right\n2 Right\n3 Right\n4 Right\n");
  ASSERT_EQ(run.exitStatus, 0) << run.error << run.log;
  EXPECT_NE(run.log.find(" end won\n"), std::string::npos) << run.log;
  const long ticks = Count(PlayPart(run.log), "tick 98");
  ASSERT_EQ(ticks, 1) << "the throw and the explosion cost one second of the clock";
  const int bonus = 40 + (98 + 1) + 4 * 20;
  EXPECT_EQ(folder.Read("TEMP.DAT"), " 3 \r\n 2 \r\n " + std::to_string(250 + walkerPoints + bonus) +
                                         " \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
}

TEST_F(WholeRunTest, QuitFromThePauseDialogLeavesNoLives) {
  const SimResult run = Run(
      "0 Right\n"            // W taken
      "1 Esc Left Enter\n");  // "Yes"
  ASSERT_EQ(run.exitStatus, 0) << run.error << run.log;
  // The log stamps the end with frameCount, which already counts frame 1.
  EXPECT_NE(run.log.find("\n2 end lost\n"), std::string::npos) << "the level ends in the same frame\n" << run.log;
  EXPECT_EQ(folder.Read("TEMP.DAT"), " 0 \r\n 1 \r\n 250 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n");
}

TEST_F(WholeRunTest, PauseAnsweredNoPlaysOn) {
  const SimResult run = Run("0 Esc Left Left Enter\n1 Right\n2 Right\n3 Right\n4 Right\n");
  ASSERT_EQ(run.exitStatus, 0) << run.error << run.log;
  EXPECT_NE(run.log.find("\n5 end won\n"), std::string::npos) << "won in frame 4\n" << run.log;
}

// A key pressed while the bomb flies is thrown away: the Right after the throw never moves
// the player, so W is still there when the player quits.
TEST_F(WholeRunTest, KeysDuringAThrowAreDiscarded) {
  const SimResult run = Run("0 S Right\n1 Esc Left Enter\n");
  ASSERT_EQ(run.exitStatus, 0) << run.error << run.log;
  EXPECT_EQ(folder.Read("TEMP.DAT").substr(0, 5), " 0 \r\n");
  EXPECT_EQ(folder.Read("TEMP.DAT").substr(folder.Read("TEMP.DAT").size() - 20), " 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
}

// The clock runs out while the player stands still; the points of the blast stay with the
// score of the lost attempt.
TEST_F(WholeRunTest, TimeRunningOutLosesTheLevelAndKeepsThePoints) {
  Randomize(kSeed);
  const int walkerPoints = 10 * static_cast<int>(std::floor(10 * Rnd()));
  const SimResult run = Run("0 S\n", 5000);
  ASSERT_EQ(run.exitStatus, 0) << run.error;
  EXPECT_NE(run.log.find(" tick 0\n"), std::string::npos);
  EXPECT_EQ(run.log.find(" tick -1\n"), std::string::npos) << "the level ends before the next second";
  EXPECT_NE(run.log.find(" end lost\n"), std::string::npos);
  EXPECT_EQ(folder.Read("TEMP.DAT"), " 2 \r\n 1 \r\n " + std::to_string(250 + walkerPoints) +
                                         " \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
}

// Five bombs: the sixth throw key does nothing; lower case throws as well.
TEST_F(WholeRunTest, ThrowWithNoBombsLeftDoesNothing) {
  const SimResult run = Run("0 s\n1 S\n2 x\n3 X\n4 S\n5 S\n6 S\n", 8);
  EXPECT_EQ(run.exitStatus, 3);
  EXPECT_EQ(Count(run.log, "sfx 20"), 5) << run.log;
  EXPECT_EQ(folder.Read("TEMP.DAT"), " 3 \r\n 1 \r\n 250 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n") << "a stopped run writes nothing";
}

}  // namespace
}  // namespace zv::test
