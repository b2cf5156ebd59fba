// Demos of practice (format version 2): their `practice` and `taken-over` lines and goings
// back survive the round trip, a demo without them is still written as version 1, a going
// back that cannot be is refused, and one replayed goes back exactly to the frame end it
// names, so that the replay ends as the recorded run did. A demo sent as a link comes back
// byte for byte, and a damaged link is refused in one line.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "demo/demo_file.h"
#include "demo/demo_link.h"
#include "demo/key_script.h"
#include "demo/splits.h"
#include "platform/keyboard/key_buffer.h"
#include "simulator/replay.h"
#include "tests/support/case_name.h"
#include "tests/support/game_folder_fixture.h"

namespace zv::test {
namespace {

const std::string kKeysThatGoBack =
    "@65536 Right\n"
    "@131072 Right\n"
    "back 300000 5 9\n"
    "@100000 Left\n"  // on the clock of the run as it went on from frame 5
    "back 200000 2 2\n"
    "@150000 Space\n";

TEST(PracticeKeys, GoingsBackComeBackInTheirPlacesAmongTheKeys) {
  const KeyScript script = ReadKeyScript(kKeysThatGoBack);
  ASSERT_EQ(script.backs.size(), 2u);
  EXPECT_EQ(script.backs[0], (dos::GoingBack{2, 300'000, 5, 9}));
  EXPECT_EQ(script.backs[1], (dos::GoingBack{3, 200'000, 2, 2}));
  EXPECT_EQ(KeyScriptText(script), kKeysThatGoBack);
}

struct BadBack {
  const char* why;
  const char* script;
  const char* fault;
};
void PrintTo(const BadBack& c, std::ostream* os) { *os << c.why; }

class BadGoingBack : public testing::TestWithParam<BadBack> {};

TEST_P(BadGoingBack, IsRefusedByItsLine) {
  try {
    ReadKeyScript(GetParam().script);
    FAIL() << "accepted";
  } catch (const KeyScriptError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().fault), std::string::npos) << error.what();
  }
}

const BadBack kBadBacks[] = {
    {"too few words", "back 100 2\n", "a going back needs a machine time, a frame and the frame ends played"},
    {"a frame after its frame end", "back 100 7 3\n", "frame 7 cannot be frame end 3"},
    {"before the keys before it", "@500 Right\nback 100 1 1\n", "timed lines must come in order of time"},
    {"with jumps", "jump 100 200\nback 300 1 1\n", "a script that goes back holds no jumps"},
    {"not a number", "back 100 x 1\n", "'x' is not a frame number"},
};
INSTANTIATE_TEST_SUITE_P(Keys, BadGoingBack, testing::ValuesIn(kBadBacks), ByWhy());

Demo PracticeDemo() {
  Demo demo;
  demo.seed = 7;
  demo.switchText = "/ZVR";
  demo.recorded = "2027-01-04 10:00:00";
  demo.practice = true;
  demo.takenOver = TakeOver{2'359'296, 36};
  demo.keys = ReadKeyScript(kKeysThatGoBack);
  demo.log = "0 music 1\n";
  demo.endScreen = "screen\n";
  return demo;
}

TEST(PracticeDemo, IsWrittenAsVersionTwoAndReadBackWhole) {
  const Demo demo = PracticeDemo();
  const std::string text = DemoText(demo);
  EXPECT_EQ(text.rfind("zorbs-voyra-demo 2\n", 0), 0u);
  EXPECT_NE(text.find("\npractice\ntaken-over 2359296 36\n"), std::string::npos) << text;
  EXPECT_EQ(ParseDemo(text, "practice"), demo);
  EXPECT_TRUE(Summarize(demo).practice);
}

TEST(PracticeDemo, AGameWithoutPracticeIsStillVersionOne) {
  Demo demo = PracticeDemo();
  demo.practice = false;
  demo.takenOver.reset();
  demo.keys.backs.clear();
  EXPECT_EQ(DemoText(demo).rfind("zorbs-voyra-demo 1\n", 0), 0u);
}

// Practice played slower carries both lines, the speed's first; an assisted run without
// practice stays version 1, which builds that know the speed's line read as before.
TEST(PracticeDemo, PlayedSlowerCarriesTheSpeedAndPracticeBoth) {
  Demo demo = PracticeDemo();
  demo.assistedSpeed = 70;
  const std::string text = DemoText(demo);
  EXPECT_EQ(text.rfind("zorbs-voyra-demo 2\n", 0), 0u);
  EXPECT_NE(text.find("\nrecorded 2027-01-04 10:00:00\nassisted 70\npractice\ntaken-over 2359296 36\n"), std::string::npos)
      << text;
  EXPECT_EQ(ParseDemo(text, "assisted practice"), demo);
  const DemoSummary summary = Summarize(demo);
  EXPECT_TRUE(summary.practice);
  EXPECT_EQ(summary.assistedSpeed, 70);

  demo.practice = false;
  demo.takenOver.reset();
  demo.keys = KeyScript{};
  const std::string assisted = DemoText(demo);
  EXPECT_EQ(assisted.rfind("zorbs-voyra-demo 1\n", 0), 0u);
  EXPECT_EQ(ParseDemo(assisted, "assisted"), demo);
}

TEST(PracticeDemo, GoingBackWithoutItsPracticeLineIsDamage) {
  std::string text = DemoText(PracticeDemo());
  text.replace(text.find("practice\ntaken-over 2359296 36\n"), 31, "");
  EXPECT_THROW(ParseDemo(text, "practice"), DemoError);
}

TEST(PracticeDemo, VersionOneHoldsNoPracticeLine) {
  std::string text = DemoText(PracticeDemo());
  text.replace(0, 18, "zorbs-voyra-demo 1");
  try {
    ParseDemo(text, "old");
    FAIL() << "accepted";
  } catch (const DemoError& error) {
    EXPECT_NE(std::string(error.what()).find("'switch' expected"), std::string::npos) << error.what();
  }
}

// World 1 of the basic fixture played on three frames, then taken back to frame 1's end
// twice: once as recorded, then naming a frame end the run never played.
class PracticeReplay : public testing::Test {
 protected:
  PracticeReplay() {
    folder_.CopyFixture("basic");
    // The run that went back, played by the virtual machine as the practice host does it.
    SimOptions options;
    options.dir = folder_.path();
    options.seed = 11;
    options.timedKeys = {{3 * 65'536, {{dos::kKeyRight, false}}}};
    options.backs = {{1, 5 * 65'536, 1, 1}};
    options.timedKeys.push_back({4 * 65'536, {{dos::kKeyLeft, false}}});
    options.timedKeys.push_back({40 * 65'536, {{dos::kKeyEsc, false}}});
    options.timedKeys.push_back({41 * 65'536, {{dos::kKeyLeft, false}}});
    options.timedKeys.push_back({42 * 65'536, {{dos::kKeyEnter, false}}});
    const SimResult result = Simulate(options);
    EXPECT_EQ(result.exitStatus, 0) << result.error;
    recorded_ = result.run;
    recorded_.keys.timed = options.timedKeys;
    recorded_.keys.backs = options.backs;
    recorded_.practice = true;
  }
  SimOptions In(const GameFolderFixture& dir) const {
    SimOptions options;
    options.dir = dir.path();
    return options;
  }
  GameFolderFixture folder_;
  Demo recorded_;
};

TEST_F(PracticeReplay, GoesBackAsRecordedAndEndsTheSame) {
  // Frame 1 played twice: its events are in the log twice, as the run went.
  EXPECT_NE(recorded_.log.find("end lost"), std::string::npos) << recorded_.log;
  GameFolderFixture dir;
  const ReplayOutcome outcome = ReplayDemo(ParseDemo(DemoText(recorded_), "practice"), In(dir));
  EXPECT_EQ(outcome.exitStatus, 0) << outcome.difference;
}

TEST_F(PracticeReplay, AGoingBackToAFrameEndNeverPlayedIsSaid) {
  recorded_.keys.backs = {{1, 5 * 65'536, 3, 400}};
  GameFolderFixture dir;
  const ReplayOutcome outcome = ReplayDemo(ParseDemo(DemoText(recorded_), "practice"), In(dir));
  EXPECT_EQ(outcome.exitStatus, kReplayDiffersStatus);
  EXPECT_NE(outcome.difference.find("goes back to frame 3 (frame end 400), which it has not played"), std::string::npos)
      << outcome.difference;
}

TEST(DemoLink, ComesBackByteForByte) {
  const std::string text = DemoText(PracticeDemo());
  const std::string data = LinkDataOf(text);
  EXPECT_EQ(data.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"), std::string::npos)
      << "a link's data is base64url, no padding";
  EXPECT_EQ(DemoTextOfLink(data), text);
}

struct BadLink {
  const char* why;
  std::string data;
  const char* fault;
};
void PrintTo(const BadLink& c, std::ostream* os) { *os << c.why; }

class DamagedLink : public testing::TestWithParam<BadLink> {};

TEST_P(DamagedLink, IsRefusedInOneLine) {
  try {
    DemoTextOfLink(GetParam().data);
    FAIL() << "accepted";
  } catch (const DemoError& error) {
    const std::string message = error.what();
    EXPECT_EQ(message.rfind("the link: ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().fault), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
  }
}

std::string Flipped(std::string data, std::size_t at) {
  data[at] = data[at] == 'A' ? 'B' : 'A';
  return data;
}

const std::string kGoodData = LinkDataOf(DemoText(PracticeDemo()));
// A megabyte of blanks deflates to a few hundred bytes; 20 MB to some 20 KB: a small bomb.
const std::string kBomb = LinkDataOf(std::string(20u << 20, ' '));

const BadLink kBadLinks[] = {
    {"empty", "", "it holds no demo"},
    {"a character no link holds", "abc$def", "a character no link's data has"},
    {"cut short", kGoodData.substr(0, kGoodData.size() / 2), "does not unpack whole"},
    {"a byte changed", Flipped(kGoodData, kGoodData.size() / 2), "damaged"},
    {"not a demo", LinkDataOf("hello, world\n"), "not a demo"},
    {"more than a demo may hold", kBomb, "unpacks to more than a demo may hold"},
};
INSTANTIATE_TEST_SUITE_P(Links, DamagedLink, testing::ValuesIn(kBadLinks), ByWhy());

TEST(Splits, AreTheDiamondsTakenBeforePlayEnded) {
  const std::string log = "0 music 1\n14 sfx 10\n22 sfx 3\n79 sfx 10\n130 sfx 10\n152 sfx 10\n153 end won\n153 sfx 10\n";
  EXPECT_EQ(DiamondFrames(log), (std::vector<long>{14, 79, 130, 152}));
  EXPECT_EQ(Stretches({14, 79, 130, 152}), (std::vector<long>{14, 65, 51, 22}));
  EXPECT_EQ(SplitText(1, 79, 84), "\x04" "2 4.34 -0.27");
  EXPECT_EQ(SecondsText(182), "10.00");
}

}  // namespace
}  // namespace zv::test
