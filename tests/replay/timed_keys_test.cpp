// Keys on the machine's clock (`@CYCLE` lines and jumps), as a recorded game gives them: when
// they reach the buffer, how an empty poll spends its wait, and a whole recorded run played
// again and checked.
#include <gtest/gtest.h>

#include <memory>

#include "demo/key_script.h"
#include "engine/state.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/machine.h"
#include "platform/sound_parts.h"
#include "platform/virtual/virtual_host.h"
#include "platform/virtual/virtual_sound.h"
#include "simulator/replay.h"
#include "simulator/simulator.h"
#include "tests/support/case_name.h"
#include "tests/support/game_folder_fixture.h"

namespace zv {
namespace {

using dos::Cycles;
constexpr Cycles kPoll = dos::kPollPauseCycles;
constexpr Cycles kFrame = dos::kFramePeriodCycles;

int ticks = 0;
void CountTick() { ++ticks; }

class TimedKeysTest : public testing::Test {
 protected:
  void Attach(const std::string& script) {
    KeyScript keys = ReadKeyScript(script);
    host_ = std::make_unique<dos::VirtualHost>(1, dos::KeyTimeline(keys.timed, keys.jumps));
    sound_ = dos::OpenVirtualSound(*host_, std::nullopt);
    dos::M().keys = dos::KeyBuffer{};
    dos::M().Attach(*host_, sound_->fm(), sound_->speaker());
    ticks = 0;
  }
  void TearDown() override { dos::M().Detach(); }
  Cycles Now() { return dos::M().Now(); }

 private:
  std::unique_ptr<dos::VirtualHost> host_;
  std::unique_ptr<dos::SoundParts> sound_;
};

struct PollCase {
  const char* why;
  const char* script;
  bool timer;                  // a timer of 1 s installed at 0: its event ends a wait
  std::vector<Cycles> ends;    // machine time after each poll...
  std::vector<std::string> got;  // ...and what each poll read
};
void PrintTo(const PollCase& c, std::ostream* os) { *os << c.why; }

class PollTest : public TimedKeysTest, public testing::WithParamInterface<PollCase> {};

TEST_P(PollTest, AnEmptyPollWaitsWholePollsUntilAKeyOrAnEvent) {
  const PollCase& c = GetParam();
  Attach(c.script);
  if (c.timer) {
    dos::M().InstallTimer(1, CountTick);
    dos::M().SetTimer(dos::Trap::On);
  }
  for (std::size_t i = 0; i < c.ends.size(); ++i) {
    EXPECT_EQ(dos::M().PollKey(), c.got[i]) << c.why << ", poll " << i;
    EXPECT_EQ(Now(), c.ends[i]) << c.why << ", poll " << i;
  }
}

constexpr Cycles kTimerDue = 18 * dos::kTickCycles;
INSTANTIATE_TEST_SUITE_P(
    Cases, PollTest,
    testing::Values(
        PollCase{"a key between boundaries: the wait ends at the boundary after it", "@5000 a", false,
                 {5 * kPoll, 6 * kPoll}, {"", "a"}},
        PollCase{"a key on a boundary: the wait ends right there", "@2386 a", false, {2 * kPoll, 3 * kPoll}, {"", "a"}},
        PollCase{"two keys at once: both wait in the buffer", "@1 a b", false, {kPoll, 2 * kPoll, 3 * kPoll},
                 {"", "a", "b"}},
        PollCase{"an event before the key ends the wait at the boundary after it",
                 "@2000000 a", true,
                 {dos::PollBoundaryAtOrAfter(0, kTimerDue),
                  dos::PollBoundaryAtOrAfter(dos::PollBoundaryAtOrAfter(0, kTimerDue), 2'000'000)},
                 {"", ""}}), zv::test::ByWhy());

TEST_F(TimedKeysTest, TheEventThatEndsAPollIsServedThere) {
  Attach("@2000000 a");
  dos::M().InstallTimer(1, CountTick);
  dos::M().SetTimer(dos::Trap::On);
  dos::M().PollKey();
  EXPECT_EQ(ticks, 1);
}

// The pause dialog draws its choices after its first poll: a screen changed since the last
// poll gets one poll first, so it shows at once, and only then do the empty polls wait whole.
TEST_F(TimedKeysTest, APollAfterTheScreenChangedWaitsOnePollFirst) {
  Attach("@5000 a");
  dos::M().screen.Print("No     Yes");
  EXPECT_EQ(dos::M().PollKey(), "");
  EXPECT_EQ(Now(), kPoll) << "the new screen is shown after one poll, not when the key comes";
  EXPECT_EQ(dos::M().PollKey(), "");
  EXPECT_EQ(Now(), 5 * kPoll);
  EXPECT_EQ(dos::M().PollKey(), "a");
}

TEST_F(TimedKeysTest, APollWithNoKeyStillToComeStopsTheRun) {
  Attach("@1 a");
  EXPECT_EQ(dos::M().PollKey(), "");  // "a" is still to come: wait for it
  EXPECT_EQ(dos::M().PollKey(), "a");
  try {
    dos::M().PollKey();
    FAIL() << "nothing can come any more";
  } catch (const dos::RunStopped& stop) {
    EXPECT_EQ(stop.exitStatus, 3);
  }
}

struct FrameCase {
  const char* why;
  const char* script;
  int readInFrame;  // the first frame (counted from 0) after whose pacing wait the key waits
};
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.why; }

class FrameKeyTest : public TimedKeysTest, public testing::WithParamInterface<FrameCase> {};

TEST_P(FrameKeyTest, AKeyComesAtTheEndOfTheFirstWaitThatEndsAtOrAfterIt) {
  Attach(GetParam().script);
  for (int frame = 0; frame < 6; ++frame) {
    dos::M().BeginFrame(frame);
    if (!dos::M().keys.Empty()) {
      EXPECT_EQ(frame, GetParam().readInFrame) << GetParam().why;
      return;
    }
  }
  FAIL() << GetParam().why << ": never came";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameKeyTest,
    testing::Values(FrameCase{"at machine time 0: frame 0 has no wait, so the first wait's end", "@0 a", 1},
                    FrameCase{"exactly when frame 2 begins", "@131072 a", 2},
                    FrameCase{"a cycle later: the next frame", "@131073 a", 3},
                    FrameCase{"a jump carries the clock past it", "jump 65536 300000\n@250000 a", 2}), zv::test::ByWhy());

TEST_F(TimedKeysTest, AJumpIsMadeByTheWaitItBeganIn) {
  Attach("jump 65536 300000");
  for (int frame = 0; frame < 4; ++frame) dos::M().BeginFrame(frame);
  EXPECT_EQ(Now(), 300'000 + kFrame) << "frame 2 begins at the jump's end, frame 3 a period later";
}

// The host hears when the machine goes over from frames to a loop that polls (the pause dialog)
// and back, once each time: a gamepad's A jumps in the one and picks in the other.
TEST(KeyUseTest, FramesReadKeysForPlayAndPollingLoopsForMenus) {
  struct UseHost : dos::VirtualHost {
    void KeysFor(dos::KeyUse use) override { told.push_back(use); }
    std::vector<dos::KeyUse> told;
  } host;
  host.stopOnEmptyPoll = false;
  auto sound = dos::OpenVirtualSound(host, std::nullopt);
  dos::M().Attach(host, sound->fm(), sound->speaker());
  dos::M().BeginFrame(0);
  dos::M().BeginFrame(1);
  dos::M().PollKey();
  dos::M().PollKey();
  dos::M().BeginFrame(2);
  dos::M().Detach();
  using dos::KeyUse;
  EXPECT_EQ(host.told, (std::vector<KeyUse>{KeyUse::Play, KeyUse::Menus, KeyUse::Play}));
}

// A whole run given timed keys: the same outcome as the frame script it stands for, and as a
// demo it replays exactly; any change to the demo is found, and the first difference named.
class RecordedRunTest : public testing::Test {
 protected:
  void SetUp() override { folder.CopyFixture("basic"); }

  Demo RecordedRun(const std::string& script) {
    SimOptions options;
    options.dir = folder.path();
    options.seed = 99;
    UseKeyScript(options, ReadKeyScript(script));
    SimResult result = Simulate(options);
    EXPECT_EQ(result.exitStatus, 0) << result.error;
    Demo demo = result.run;
    demo.keys = ReadKeyScript(script);
    return demo;
  }

  test::GameFolderFixture folder;
  test::GameFolderFixture replayFolder;
};

// Esc early in play, then "Yes" in the dialog: quit with no lives left.
constexpr const char* kQuitScript = "@1 Esc\n@2000000 Left\n@2100000 Enter\n";

TEST_F(RecordedRunTest, TimedKeysPlayAsTheFrameScriptDoes) {
  Demo demo = RecordedRun(kQuitScript);
  ASSERT_TRUE(demo.handOff);
  EXPECT_EQ(*demo.handOff, " 0 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
  SimOptions options;
  options.dir = replayFolder.path();
  ReplayOutcome replay = ReplayDemo(demo, options);
  EXPECT_EQ(replay.exitStatus, 0) << replay.difference;
}

struct Tampering {
  const char* why;
  void (*change)(Demo&);
  const char* firstDifference;
};
void PrintTo(const Tampering& c, std::ostream* os) { *os << c.why; }

class TamperedDemoTest : public RecordedRunTest, public testing::WithParamInterface<Tampering> {};

TEST_P(TamperedDemoTest, TheReplayNamesTheFirstDifference) {
  Demo demo = RecordedRun("@1 Right\n@400000 m\n@3000000 Esc\n@3100000 Left\n@3200000 Enter\n");
  GetParam().change(demo);
  SimOptions options;
  options.dir = replayFolder.path();
  ReplayOutcome replay = ReplayDemo(demo, options);
  EXPECT_EQ(replay.exitStatus, kReplayDiffersStatus) << GetParam().why;
  EXPECT_NE(replay.difference.find(GetParam().firstDifference), std::string::npos)
      << GetParam().why << ": " << replay.difference;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TamperedDemoTest,
    testing::Values(
        Tampering{"a key changed: the player went the other way",
                  [](Demo& d) { d.keys.timed[0].strokes[0].key = dos::kKeyLeft; }, "end screen row"},
        Tampering{"the music key dropped: the music goes on",
                  [](Demo& d) { d.keys.timed.erase(d.keys.timed.begin() + 1); }, "event log line"},
        Tampering{"the dialog's Enter dropped: the replay waits for a key that never comes",
                  [](Demo& d) { d.keys.timed.pop_back(); }, "status 3"},
        Tampering{"the final TEMP.DAT claimed otherwise",
                  [](Demo& d) { d.handOff = " 5 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n"; },
                  "TEMP.DAT line 1: recorded ' 5 '"}), zv::test::ByWhy());

}  // namespace
}  // namespace zv
