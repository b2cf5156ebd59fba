#pragma once
// What differs between the real machine and its virtual twin: where time comes from, how a
// wait is spent (the screen shown, keys taken in) and how the random source is seeded.
#include <cstdint>

#include "platform/clock/pc_clock.h"

namespace dos {

class KeyBuffer;
class TextScreen;

class Host {
 public:
  virtual ~Host() = default;
  virtual Cycles Now() = 0;
  // Waits until machine time `until` (at once when it has passed), showing the screen and
  // taking keys into the buffer meanwhile. Never spins.
  virtual void WaitUntil(Cycles until) = 0;
  // Takes the keys that are waiting into the buffer, without waiting.
  virtual void PumpKeys() = 0;
  // Called after a key poll outside the frame loop found `gotKey`; the virtual host stops a run
  // whose script can never supply the key that is waited for.
  virtual void AfterPoll(bool /*gotKey*/) {}
  // The seed of RANDOMIZE TIMER: the time of day.
  virtual std::uint32_t TimeOfDaySeed() = 0;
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
