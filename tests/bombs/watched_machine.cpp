/*
 * Puts a watcher between the virtual machine and its host: each wait first calls the test's onWait
 * and then goes on to the host, while logged events are stamped with the current tick and
 * collected in the timeline.
 */
#include "tests/bombs/watched_machine.h"

#include <sstream>

#include "engine/display/draw.h"

namespace zv::test {

void WatchedMachineTest::SetUp() {
  VirtualMachineTest::SetUp();
  attached.emplace(machine(), watchingHost_, fm, sound->speaker(), &timelineObserver_);
}

void WatchedMachineTest::WatchingHost::WaitUntil(dos::Cycles until) {
  if (test_.onWait) test_.onWait();
  test_.host.WaitUntil(until);
}

void WatchedMachineTest::TimelineObserver::Event(long /*frame*/, std::string_view text) {
  std::ostringstream line;
  line << text << " @" << test.NowTicks();
  test.timeline.push_back(line.str());
}

std::vector<std::string> WatchedMachineTest::Events() const { return EventsStartingWith(""); }

std::vector<std::string> WatchedMachineTest::EventsStartingWith(const std::string& prefix) const {
  std::vector<std::string> events;
  for (const std::string& line : timeline) {
    std::string event = line.substr(0, line.rfind(" @"));
    // Matches at position 0 only; the empty prefix fits every event, which is how Events() gets
    // them all.
    if (event.rfind(prefix, 0) == 0) events.push_back(event);
  }
  return events;
}

void WatchedMachineTest::PassTicks(int ticks) {
  // Goes to the inner host directly, so calling this from within onWait does not call onWait
  // again.
  host.WaitUntil(host.Now() + static_cast<dos::Cycles>(ticks) * dos::kTickCycles);
}

std::string WatchedMachineTest::Text(int row, int firstCol, int lastCol) {
  std::string out;
  for (int col = firstCol; col <= lastCol; ++col) out += GlyphAt(row, col);
  return out;
}

void WatchedMachineTest::ShowMap(const std::vector<std::string>& rows) {
  LoadMap(rows);
  DrawLevel();
}

}  // namespace zv::test
