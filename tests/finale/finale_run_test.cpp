// Whole runs of finale on the virtual machine, as the launcher starts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/state.h"
#include "platform/machine.h"
#include "platform/screen/cp437.h"
#include "platform/screen/text_screen.h"
#include "programs/simulator.h"
#include "tests/support/game_folder_fixture.h"

namespace zv {
namespace {

constexpr char kOpening[] =
    "0 tune O1 MF ML L03 C+EDF C+EDF L08 CEDF\n"
    "0 tune O2 MF ML L09 C+EDF L24 CEDF\n"
    "0 tune O3 MF ML L15 C+ED\n"
    "0 tune O3 MF ML L03 F\n"
    "0 music 1\n";

// Only the lines of the log that carry one of these words.
std::string LogLines(const std::string& log, std::initializer_list<std::string_view> words) {
  std::istringstream lines(log);
  std::string line, out;
  while (std::getline(lines, line)) {
    for (std::string_view word : words) {
      if (line.find(word) != std::string::npos) {
        out += line + "\n";
        break;
      }
    }
  }
  return out;
}

class FinaleRunTest : public ::testing::Test {
 protected:
  void SetUp() override { folder.CopyFixture("finale"); }

  SimResult Run(std::map<long, std::vector<std::string>> keys = {}, long maxFrames = -1) {
    SimOptions options;
    options.finale = true;
    options.dir = folder.path();
    options.keys = std::move(keys);
    options.maxFrames = maxFrames;
    return Simulate(options);
  }

  // The cell as the screen shows it when the run stopped.
  static std::string GlyphAt(int row, int col) {
    std::string out;
    dos::AppendUtf8(out, dos::Cp437ToUnicode(dos::M().screen.At(row, col).ch));
    return out;
  }
  static std::uint8_t AttrAt(int row, int col) { return dos::M().screen.At(row, col).attr; }

  test::GameFolderFixture folder;
};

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
  // The last tick and the end share their frame: finale plays no extra frame.
  const std::string ends = LogLines(result.log, {"tick 0", "end "});
  const std::string frame = ends.substr(0, ends.find(' '));
  EXPECT_EQ(ends, frame + " tick 0\n" + std::to_string(std::stol(frame) + 1) + " end lost\n")
      << "tick 0 comes within the frame, the end after its count";
  EXPECT_EQ(LogLines(result.log, {"tune"}), LogLines(kOpening, {"tune"})) << "no fanfare after a loss";
  EXPECT_EQ(folder.Read("TEMP.DAT"), test::Lines({" 2 ", " 10 ", " 120 ", " 0 ", " 0 ", " 0 ", " 0 "}))
      << "a life off, the same world; the diamond flags were all 0 and stay so";
}

}  // namespace
}  // namespace zv
