// Whole runs through the simulator: a fixture level won and one lost, and what TEMP.DAT holds
// afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulator/simulator.h"
#include "tests/support/game_folder_fixture.h"

namespace zv::test {
namespace {

std::string Standing(const std::vector<int>& values) {
  std::string text;
  for (int value : values) text += (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " \r\n";
  return text;
}

SimResult RunWithKeys(const GameFolderFixture& folder, const std::string& keyFile) {
  SimOptions options;
  options.dir = folder.path();
  options.keys = ParseKeyScript(folder.Read(keyFile));
  options.maxFrames = 2000;
  return Simulate(options);
}

TEST(LevelOutcomeTest, AllFourDiamondsWinTheLevel) {
  GameFolderFixture folder;
  folder.CopyFixture("play-win");
  const SimResult result = RunWithKeys(folder, "win.keys");
  ASSERT_EQ(result.exitStatus, 0) << result.error;
  // One diamond every second frame, and the level ends with the frame of the last.
  EXPECT_NE(result.log.find("1 sfx 10\n3 sfx 10\n5 sfx 10\n7 sfx 10\n8 end won\n"), std::string::npos)
      << result.log;
  // Lives unchanged, the next world, and the diamond flags all 1 again for it; the score is
  // the bonus tally's business.
  const std::string standing = folder.Read("TEMP.DAT");
  const std::size_t scoreEnd = standing.find('\n', Standing({3, 2}).size()) + 1;
  EXPECT_EQ(standing.substr(0, Standing({3, 2}).size()), Standing({3, 2}));
  EXPECT_EQ(standing.substr(scoreEnd), Standing({1, 1, 1, 1}));
}

TEST(LevelOutcomeTest, AChaserTakesTheFourHeartsAndTheLevelIsLost) {
  GameFolderFixture folder;
  folder.CopyFixture("play-loss");
  const SimResult result = RunWithKeys(folder, "loss.keys");
  ASSERT_EQ(result.exitStatus, 0) << result.error;
  // The chaser reaches the player in frame 64, when 96 seconds are left, and stays on it: it
  // hurts again in the first frame after each protection of three timer seconds.
  EXPECT_NE(result.log.find("0 sfx 10\n"), std::string::npos);
  for (const char* hit : {"64 sfx 13\n", "109 sfx 13\n", "163 sfx 13\n", "217 sfx 13\n218 end lost\n"}) {
    EXPECT_NE(result.log.find(hit), std::string::npos) << hit << result.log;
  }
  // One life less, the same world, and W stays collected.
  EXPECT_EQ(folder.Read("TEMP.DAT"), Standing({2, 1, 0, 0, 1, 1, 1}));
}

TEST(LevelOutcomeTest, TheLastDiamondTakenInTheBottomRowLosesTheLevel) {
  GameFolderFixture folder;
  folder.CopyFixture("play-win");
  // The player drops from row 20 onto Z in row 22, the last diamond left.
  std::vector<std::string> level;
  level.push_back(std::string(78, '1'));
  for (int row = 3; row <= 21; ++row) level.push_back("1" + std::string(76, '0') + "1");
  level.push_back("1" + std::string(8, '1') + "Z" + std::string(67, '1') + "1");
  for (const char* field : {"0", "0", "TUNE1.MUS", "10", "20"}) level.push_back(field);
  folder.Write("001LEV.DAT", Lines(level));
  folder.Write("TEMP.DAT", Standing({3, 1, 0, 0, 0, 0, 1}));
  SimOptions options;
  options.dir = folder.path();
  options.maxFrames = 100;
  const SimResult result = Simulate(options);
  ASSERT_EQ(result.exitStatus, 0) << result.error;
  EXPECT_NE(result.log.find("1 sfx 10\n2 end lost\n"), std::string::npos) << result.log;
  EXPECT_EQ(folder.Read("TEMP.DAT"), Standing({2, 1, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace zv::test
