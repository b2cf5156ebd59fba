// finale from its start to a lost level.
#include "tests/finale/finale_run.h"

#include "engine/state.h"

namespace zv::test {
namespace {

TEST_F(FinaleRunTest, StartsWithTheBossTheOpeningTuneAndTheMusic) {
  const SimResult result = Run({}, 0);  // stopped before the first frame
  EXPECT_EQ(result.exitStatus, 3);
  EXPECT_EQ(result.log, kOpening);
  // The boss stands at column 3 in red, the player on its ledge in cyan.
  EXPECT_EQ(game.bossCol, 3);
  EXPECT_EQ(GlyphAt(18, 3), " ");
  for (int col = 4; col <= 9; ++col) EXPECT_EQ(GlyphAt(18, col), "█");
  EXPECT_EQ(GlyphAt(19, 3), "█");
  EXPECT_EQ(GlyphAt(20, 5), "│");
  EXPECT_EQ(AttrAt(19, 3), dos::Attribute(4, 0));
  EXPECT_EQ(GlyphAt(10, 2), "█");
  EXPECT_EQ(AttrAt(10, 2), dos::Attribute(3, 0));
}

TEST_F(FinaleRunTest, FirstWaveInFrameThirtyFour) {
  const SimResult result = Run({}, 40);
  EXPECT_EQ(LogLines(result.log, {"sfx 18"}), "34 sfx 18\n");
}

TEST_F(FinaleRunTest, RunningOutOfTimeLosesInTheSameFrame) {
  const SimResult result = Run();
  ASSERT_EQ(result.exitStatus, 0) << result.error;
  // The fixture's diamond flags are all 0 from the start, and the level still runs its 99 s.
  // The last tick and the end share their frame: finale plays no extra frame.
  const std::string ends = LogLines(result.log, {"tick 0", "end "});
  const std::string frame = ends.substr(0, ends.find(' '));
  EXPECT_EQ(ends, frame + " tick 0\n" + std::to_string(std::stol(frame) + 1) + " end lost\n")
      << "tick 0 comes within the frame, the end after its count";
  EXPECT_EQ(LogLines(result.log, {"tune"}), LogLines(kOpening, {"tune"})) << "no fanfare after a loss";
  EXPECT_NE(result.log.find(" music 2\n"), std::string::npos) << "Settings.CFG says music OFF, and it plays on";
  EXPECT_EQ(folder.Read("TEMP.DAT"), Lines({" 2 ", " 10 ", " 120 ", " 0 ", " 0 ", " 0 ", " 0 "}))
      << "a life off, the same world; the diamond flags were all 0 and stay so";
}

}  // namespace
}  // namespace zv::test
