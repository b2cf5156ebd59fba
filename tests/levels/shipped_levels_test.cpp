// Every shipped level is won by its key script with the actors moving and the clock running:
// the scripts in this folder are played through the simulator as the launcher would start the
// runner, and the hand-off file must come back one world on, with no heart lost on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "simulator/simulator.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/support/logged_events.h"

namespace zv::test {
namespace {

const std::filesystem::path kScriptDir = ZV_LEVEL_SCRIPTS_DIR;

std::string HandOff(int world) {
  return " 3 \r\n " + std::to_string(world) + " \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n";
}

// The world number the runner wrote back: the second line of TEMP.DAT.
int WorldWrittenBack(const std::string& handOff) {
  std::istringstream lines(handOff);
  int lives = 0, world = 0;
  lines >> lives >> world;
  return world;
}

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, IsWonByItsScriptWithTheActorsMoving) {
  const int world = GetParam();
  GameFolderFixture folder;
  folder.CopyShippedData();
  folder.Write("TEMP.DAT", HandOff(world));

  SimOptions options;
  options.finale = world == 10;
  options.dir = folder.path();
  options.keys = ParseKeyScript(ReadAll(kScriptDir / ("world" + std::to_string(world) + ".keys")));
  options.maxFrames = 2000;  // 99 seconds are about 1800 frames
  const SimResult result = Simulate(options);

  ASSERT_EQ(result.exitStatus, 0) << result.error;
  EXPECT_NE(result.log.find(" end won"), std::string::npos);
  // A heart lost sounds effect 13 without the teleport's effect 14 in the same frame.
  std::string hurtFrame;
  for (const LoggedEvent& logged : LoggedEvents(result.log)) {
    if (logged.event == "sfx 13") hurtFrame = logged.frame;
    if (logged.event == "sfx 14" && logged.frame == hurtFrame) hurtFrame.clear();
    if (!hurtFrame.empty() && logged.frame != hurtFrame) break;
  }
  EXPECT_TRUE(hurtFrame.empty()) << "a heart lost in frame " << hurtFrame;
  EXPECT_EQ(WorldWrittenBack(folder.Read("TEMP.DAT")), world + 1);
}

INSTANTIATE_TEST_SUITE_P(EveryWorld, ShippedLevel, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& caseInfo) { return "World" + std::to_string(caseInfo.param); });

}  // namespace
}  // namespace zv::test
