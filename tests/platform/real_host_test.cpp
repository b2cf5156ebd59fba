// The real host's time against a wall clock the test moves: a stall (the process stopped,
// suspended, starved) never makes machine time jump or lets timer ticks fall due unplayed, and
// a long one during play puts Esc into the buffer, which a recording keeps like any key.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/keyboard/key_buffer.h"
#include "platform/machine.h"
#include "platform/real_host.h"
#include "platform/silent_sound.h"
#include "tests/support/case_name.h"

namespace zv::test {
namespace {

using namespace std::chrono_literals;
using dos::Cycles;
using dos::KeyUse;
constexpr Cycles kFrame = dos::kFramePeriodCycles;

// A keyboard whose waits spend the wall clock's time exactly; the next wait can be held up
// as a stop holds it, with keys typed meanwhile.
class StallingKeys : public dos::KeySource {
 public:
  explicit StallingKeys(std::chrono::nanoseconds& wall) : wall_(wall) {}
  void HoldUpNextWait(std::chrono::nanoseconds stall, std::vector<std::string> typed = {}) {
    stall_ = stall;
    typedDuringStall_ = std::move(typed);
  }
  bool WaitForInput(std::chrono::nanoseconds timeout) override {
    wall_ += timeout + std::exchange(stall_, 0ns);
    for (std::string& key : typedDuringStall_) waiting_.push_back(std::move(key));
    typedDuringStall_.clear();
    return false;  // keys typed while stopped are read once the wait has ended
  }
  void Pump(dos::KeyBuffer& keys) override {
    for (const std::string& key : waiting_) keys.Push(key);
    waiting_.clear();
  }

 private:
  std::chrono::nanoseconds& wall_;
  std::chrono::nanoseconds stall_{0};
  std::vector<std::string> typedDuringStall_;
  std::vector<std::string> waiting_;
};

struct NoPresenter : dos::Presenter {
  void Present(const dos::TextScreen&) override {}
};

struct Journal : dos::HostJournal {
  void KeysTaken(Cycles at, const std::vector<dos::KeyStroke>& strokes) override { keys.push_back({at, strokes}); }
  void Jumped(Cycles from, Cycles to) override { jumps.push_back({from, to}); }
  std::vector<dos::TimedKeys> keys;
  std::vector<dos::TimeJump> jumps;
};

class RealHostTest : public ::testing::Test {
 protected:
  dos::TextScreen screen;
  NoPresenter presenter;
  std::chrono::nanoseconds wall{1'000'000'000'000};  // the wall clock needs no zero of its own
  StallingKeys keyboard{wall};
  dos::RealHost host{screen, presenter, keyboard, [this] { return wall; }};
};

std::vector<std::string> Drained(dos::KeyBuffer& keys) {
  std::vector<std::string> got;
  for (std::string key = keys.Inkey(); !key.empty(); key = keys.Inkey()) got.push_back(key);
  return got;
}

struct StallCase {
  const char* why;
  KeyUse use;
  std::chrono::nanoseconds stall;
  std::vector<std::string> typed;     // during the stall
  std::vector<std::string> buffered;  // at the end of the wait, in order
};
void PrintTo(const StallCase& c, std::ostream* os) { *os << c.why; }

class StallTest : public RealHostTest, public ::testing::WithParamInterface<StallCase> {};

TEST_P(StallTest, MachineTimeGoesOnFromWhereItStopped) {
  const StallCase& c = GetParam();
  Journal journal;
  host.Record(&journal);
  host.KeysFor(c.use);
  host.WaitUntil(kFrame);
  keyboard.HoldUpNextWait(c.stall, c.typed);
  host.WaitUntil(2 * kFrame);
  EXPECT_EQ(host.Now(), 2 * kFrame) << "no jump";
  dos::KeyBuffer keys;
  host.TakeKeys(keys);
  EXPECT_EQ(Drained(keys), c.buffered);
  EXPECT_TRUE(journal.jumps.empty());
  std::vector<dos::KeyStroke> recorded;
  for (const std::string& key : c.buffered) recorded.push_back({key});
  if (recorded.empty()) {
    EXPECT_TRUE(journal.keys.empty());
  } else {
    EXPECT_EQ(journal.keys, (std::vector<dos::TimedKeys>{{2 * kFrame, recorded}})) << "an @CYCLE line of its own";
  }

  // The next frame takes a frame of the wall clock, not none: a stall is behind the game. (A
  // hold-up within a frame is made up by the next wait, as the pacing always did.)
  const double frameSeconds = static_cast<double>(kFrame) / static_cast<double>(dos::kTimerClockHz);
  const double stallSeconds = std::chrono::duration<double>(c.stall).count();
  const std::chrono::nanoseconds before = wall;
  host.WaitUntil(3 * kFrame);
  EXPECT_EQ(host.Now(), 3 * kFrame);
  EXPECT_NEAR(std::chrono::duration<double>(wall - before).count(),
              stallSeconds < frameSeconds ? frameSeconds - stallSeconds : frameSeconds, 1e-6);
}

const std::string kEsc = dos::kKeyEsc;
const StallCase kStalls[] = {
    {"a hold up shorter than a frame is made up", KeyUse::Play, 20ms, {}, {}},
    {"a loaded machine half a second behind plays on", KeyUse::Play, 500ms, {}, {}},
    {"a stop of five seconds in play pauses", KeyUse::Play, 5s, {}, {kEsc}},
    {"a stop in a dialog puts nothing", KeyUse::Menus, 5s, {}, {}},
    {"an esc typed while stopped is the one pause", KeyUse::Play, 5s, {kEsc}, {kEsc}},
    {"keys typed while stopped come before the pause", KeyUse::Play, 5s, {"x"}, {"x", kEsc}},
};
INSTANTIATE_TEST_SUITE_P(Stalls, StallTest, ::testing::ValuesIn(kStalls), ByWhy());

int ticks = 0;
void CountTick() { ++ticks; }

// Through the machine: a level's clock (its timer every 18 frames) loses no second to a stop
// of five seconds, and the game is paused when it comes back.
TEST_F(RealHostTest, TheTimerLosesNoTickToAStop) {
  dos::SilentSound sound;
  dos::Machine& machine = dos::M();
  machine.keys = dos::KeyBuffer{};
  dos::AttachedMachine attached(machine, host, sound.fm(), sound.speaker());
  ticks = 0;
  machine.InstallTimer(1.0, CountTick);
  machine.SetTimer(dos::Trap::On);
  for (long frame = 0; frame <= 36; ++frame) {
    if (frame == 10) keyboard.HoldUpNextWait(5s);
    machine.BeginFrame(frame);
  }
  EXPECT_EQ(machine.Now(), 36 * kFrame);
  EXPECT_EQ(ticks, 2) << "one tick each 18 frames, none for the time stopped";
  EXPECT_EQ(machine.Inkey(), kEsc);
}

// A recording made before the clock stopped jumping still replays its jumps where they were.
TEST_F(RealHostTest, APlaybackMakesTheJumpsOfAnOlderRecording) {
  host.PlayBack(1, dos::KeyTimeline({}, {{kFrame, 100 * kFrame}}), 5);
  host.KeysFor(KeyUse::Play);
  host.WaitUntil(kFrame);
  host.WaitUntil(2 * kFrame);
  EXPECT_EQ(host.Now(), 100 * kFrame);
  keyboard.HoldUpNextWait(5s);
  host.WaitUntil(101 * kFrame);
  EXPECT_EQ(host.Now(), 101 * kFrame);
  dos::KeyBuffer keys;
  host.TakeKeys(keys);
  EXPECT_TRUE(keys.Empty()) << "a playback's keys are the recording's only";
}

}  // namespace
}  // namespace zv::test
