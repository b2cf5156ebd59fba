#pragma once
// The virtual machine with a player watching: the game draws its animations between delays, so
// the test looks at the screen each time the game starts to wait, and keeps one timeline of the
// engine's events stamped with the virtual time in PC ticks.
#include <functional>
#include <string>
#include <vector>

#include "platform/virtual/recording_fm_chip.h"
#include "tests/support/case_name.h"
#include "tests/support/virtual_machine.h"

namespace zv::test {

class WatchedMachineTest : public VirtualMachineTest {
 protected:
  void SetUp() override;

  // Called at the start of every wait of the machine, before the clock moves on.
  std::function<void()> onWait;
  // The FM card, which keeps every register write.
  dos::RecordingFmChip fm;
  // "sfx 4 @20": each logged event and the tick at which it happened.
  std::vector<std::string> timeline;
  // The events of the timeline without their times.
  std::vector<std::string> Events() const;
  // The events that start with `prefix`, without their times.
  std::vector<std::string> EventsStartingWith(const std::string& prefix) const;
  double NowTicks() { return static_cast<double>(machine().Now()) / dos::kTickCycles; }
  // Lets the clock run on while the game waits, as a player who takes their time.
  void PassTicks(int ticks);
  // The 1-based columns of a row's text as UTF-8.
  std::string Text(int row, int firstCol, int lastCol);
  // Grid rows 2-22 from the map lines (LoadMap), and the playfield drawn.
  void ShowMap(const std::vector<std::string>& rows);

 private:
  class WatchingHost : public dos::Host {
   public:
    explicit WatchingHost(WatchedMachineTest& test) : test_(test) {}
    dos::Cycles Now() override { return test_.host.Now(); }
    void WaitUntil(dos::Cycles until) override;
    dos::Cycles AwaitKey(dos::Cycles start, dos::Cycles limit) override { return test_.host.AwaitKey(start, limit); }
    void TakeKeys(dos::KeyBuffer& keys) override { test_.host.TakeKeys(keys); }
    void AfterPoll(bool gotKey) override { test_.host.AfterPoll(gotKey); }
    std::uint32_t TimeOfDaySeed() override { return test_.host.TimeOfDaySeed(); }

   private:
    WatchedMachineTest& test_;
  };
  struct TimelineObserver : dos::Observer {
    explicit TimelineObserver(WatchedMachineTest& owner) : test(owner) {}
    void Event(long frame, std::string_view text) override;
    WatchedMachineTest& test;
  };

  WatchingHost watchingHost_{*this};
  TimelineObserver timelineObserver_{*this};
};

}  // namespace zv::test
