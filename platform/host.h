#pragma once
// What differs between the real machine and its virtual twin: where time comes from, how a
// wait is spent (the screen shown, keys taken in) and how the random source is seeded.
//
// Both keep the machine's time the same way: it moves only through waits, and a wait ends with
// it exactly at its target. Keys go into the buffer only at the end of a wait that moved the
// clock, so a key's arrival is one moment of machine time, the same in a replay.
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "platform/clock/pc_clock.h"
#include "platform/keyboard/key_use.h"

namespace dos {

class KeyBuffer;
class TextScreen;

// No event is due: a wait for a key may last for ever.
constexpr Cycles kNever = std::numeric_limits<Cycles>::max();

class Host {
 public:
  virtual ~Host() = default;
  virtual Cycles Now() = 0;
  // Waits until machine time `until` (at once when it has passed), showing the screen
  // meanwhile. Never spins. It ends with machine time at `until`, also when the process was
  // stopped meanwhile; only a recording made while the clock still jumped (`jump` lines) ends
  // one later, at its recorded jump.
  virtual void WaitUntil(Cycles until) = 0;
  // A key poll found the buffer empty at `start`: blocks until a key may have come or machine
  // time `limit` (an event falls due) has come, and says where the wait ends: the first poll
  // boundary (start + k polls, k >= 1) at or after that moment. The clock is moved by the
  // WaitUntil that follows.
  virtual Cycles AwaitKey(Cycles start, Cycles limit) = 0;
  // A wait that moved the clock has ended: the keys that came during it go into `keys`.
  virtual void TakeKeys(KeyBuffer& /*keys*/) {}
  // Called after a key poll outside the frame loop found `gotKey`; the virtual host stops a run
  // whose script can never supply the key that is waited for.
  virtual void AfterPoll(bool /*gotKey*/) {}
  // The machine has gone over to reading keys for `use`: a frame is due, or a loop polls.
  virtual void KeysFor(KeyUse /*use*/) {}
  // The seed of RANDOMIZE TIMER: the time of day.
  virtual std::uint32_t TimeOfDaySeed() = 0;
  // The machine's time set to `now`, from which it goes on as before: a run taken back to a
  // moment it played (practice, a demo watched from any frame), or taken up at one.
  virtual void ResumeAt(Cycles /*now*/) { throw std::logic_error("this host's time cannot be set"); }
};

// The exit statuses the programs share.
inline constexpr int kCannotStartStatus = 2;   // no terminal or window, a bad setting, no drive C:
inline constexpr int kScriptOverStatus = 3;    // a simulated run whose keys or frames ran out
inline constexpr int kInterruptedStatus = 130;  // as a shell reports a program ended by Ctrl+C

// Ends a run early (Ctrl+C, a closed window, the simulator's frame limit): nothing is written.
struct RunStopped {
  int exitStatus;
};

}  // namespace dos
