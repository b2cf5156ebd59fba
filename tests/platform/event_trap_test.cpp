// The clock and its event traps: delays in whole ticks, the timer on, stopped and off.
#include <gtest/gtest.h>

#include "platform/clock/pc_clock.h"
#include "platform/virtual/virtual_sound.h"
#include "tests/support/virtual_machine.h"

namespace zv {
namespace {

int ticks = 0;
void CountTick() { ++ticks; }

class EventTrapTest : public test::VirtualMachineTest {
 protected:
  void SetUp() override {
    VirtualMachineTest::SetUp();
    ticks = 0;
  }
  dos::Cycles Now() { return machine().Now(); }
};

TEST_F(EventTrapTest, DelaysLastWholeTicksAndTheFirstMayBePartial) {
  struct {
    double seconds;
    int ticks;
  } cases[] = {{0.07, 1}, {0.1, 2}, {0.2, 4}, {1, 18}, {0.05, 1}, {2, 36}, {0.01, 0}};
  for (auto c : cases) EXPECT_EQ(dos::TicksFor(c.seconds), c.ticks) << c.seconds;
  host.WaitUntil(1000);  // part-way into the first tick
  machine().Delay(0.1);
  EXPECT_EQ(Now(), 2 * dos::kTickCycles);
}

TEST_F(EventTrapTest, TheTimerFiresEveryEighteenTicksWhileOn) {
  machine().InstallTimer(1, CountTick);
  machine().SetTimer(dos::Trap::On);
  machine().WaitUntil(18 * dos::kTickCycles - 1);
  EXPECT_EQ(ticks, 0);
  machine().WaitUntil(18 * dos::kTickCycles);
  EXPECT_EQ(ticks, 1);
  machine().Delay(10);  // 182 ticks: ten more events
  EXPECT_EQ(ticks, 11);
}

TEST_F(EventTrapTest, AStoppedTimerRemembersOneEventAndServesItWhenSwitchedOn) {
  machine().InstallTimer(1, CountTick);
  machine().SetTimer(dos::Trap::Stopped);
  machine().WaitUntil(100 * dos::kTickCycles);  // five events fall due
  EXPECT_EQ(ticks, 0);
  machine().SetTimer(dos::Trap::On);
  EXPECT_EQ(ticks, 1);
  machine().WaitUntil(108 * dos::kTickCycles);  // the next due one, at tick 108
  EXPECT_EQ(ticks, 2);
}

TEST_F(EventTrapTest, AnOffTimerLosesItsEvents) {
  machine().InstallTimer(1, CountTick);
  machine().SetTimer(dos::Trap::Off);
  machine().WaitUntil(100 * dos::kTickCycles);
  EXPECT_EQ(ticks, 0);
}

TEST_F(EventTrapTest, FramesArePacedOneTickApartAndAnOverrunFrameFollowsAtOnce) {
  machine().BeginFrame(0);
  EXPECT_EQ(Now(), 0u);
  machine().BeginFrame(1);
  EXPECT_EQ(Now(), dos::kFramePeriodCycles);
  host.WaitUntil(5 * dos::kFramePeriodCycles);  // a long frame
  machine().BeginFrame(2);
  EXPECT_EQ(Now(), 5 * dos::kFramePeriodCycles);
}

TEST_F(EventTrapTest, AKeyPollPausesAboutAMillisecond) {
  machine().keys.Push("a");
  EXPECT_EQ(machine().PollKey(), "a");
  EXPECT_EQ(Now(), dos::kPollPauseCycles);
}

TEST(KeyBuffer, AHeldKeyLeavesNoBacklogButTypingIsKept) {
  dos::KeyBuffer keys;
  for (int i = 0; i < 30; ++i) keys.Push(dos::kKeyRight);
  EXPECT_EQ(keys.Size(), 2u);
  keys.Clear();
  for (char c : std::string("hello world")) keys.Push(std::string(1, c));
  std::string typed;
  for (std::string key = keys.Inkey(); !key.empty(); key = keys.Inkey()) typed += key;
  EXPECT_EQ(typed, "hello world");
}

TEST(KeyBuffer, KeepsTheOrderRoundTheRingAndWithdrawsTheNewestCopy) {
  dos::KeyBuffer keys(4, 4);
  std::string out;
  for (int i = 0; i < 10; ++i) {  // three in, three out: round the ring of four many times
    for (char c : {'a', 'B', 'c'}) keys.Push(std::string(1, static_cast<char>(c + i)));
    for (int k = 0; k < 3; ++k) out += keys.Inkey();
  }
  EXPECT_EQ(out, "aBcbCdcDedEfeFgfGhgHihIjiJkjKl");
  keys.Push("x");
  keys.Push("y");
  keys.Push("x");
  keys.Push("z");
  keys.Push("q");  // full: dropped
  keys.Withdraw("x");
  EXPECT_TRUE(keys.Holds("x"));
  out.clear();
  while (!keys.Empty()) out += keys.Inkey();
  EXPECT_EQ(out, "xyz");
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

// A handler that waits (a refill that plays a foreground line): the timer event that falls
// due meanwhile is served once the handler has returned, and the wait does not spin on it.
class CountingHost : public dos::VirtualHost {
 public:
  dos::Cycles Now() override {
    if (++reads > 10000) throw dos::RunStopped{99};  // virtual time stands still in a spin
    return VirtualHost::Now();
  }
  long reads = 0;
};

int handlerTicks = 0;
void SlowHandler() { dos::M().WaitUntil(dos::M().Now() + 40 * dos::kTickCycles); }
void TickDuringHandler() { ++handlerTicks; }

TEST(EventTrapNesting, AWaitInsideAHandlerLeavesDueEventsForLater) {
  CountingHost host;
  auto sound = dos::OpenVirtualSound(host, std::nullopt);
  dos::Machine& machine = dos::M();
  dos::AttachedMachine attached(machine, host, sound->fm(), sound->speaker());
  handlerTicks = 0;
  machine.InstallTimer(1, TickDuringHandler);
  machine.SetTimer(dos::Trap::On);
  machine.InstallMusicHandler(SlowHandler);
  machine.SetMusicEvents(dos::Trap::On);
  machine.Play("MB L64 C");  // its event is due at once: the slow handler runs in the next wait
  machine.WaitUntil(0);
  machine.WaitUntil(dos::kTickCycles);
  EXPECT_EQ(machine.Now(), 40 * dos::kTickCycles);
  EXPECT_EQ(handlerTicks, 2);  // ticks 18 and 36 fell due inside: both served after it
  EXPECT_LT(host.reads, 100);  // a spinning wait reads the clock without end
}

}  // namespace
}  // namespace zv
