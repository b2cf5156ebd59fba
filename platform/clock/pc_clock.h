#pragma once
// The PC's clock, in the units the machine counted in.
#include <cstdint>

namespace dos {

using Cycles = std::uint64_t;  // cycles of the PC timer clock since the program started

// The 8253 timer chip runs at 1,193,182 Hz.
constexpr Cycles kTimerClockHz = 1'193'182;
// The BIOS clock ticks every 65,536 timer cycles: 18.2065 ticks a second.
constexpr Cycles kTickCycles = 65'536;
constexpr double kTicksPerSecond = 18.2065;
// One frame of play lasts one PC tick (about 55 ms, 18.2 frames a second).
constexpr Cycles kFramePeriodCycles = kTickCycles;
// A key poll outside the frame's own key read sleeps about 1 ms.
constexpr Cycles kPollPauseCycles = 1'193;

// The end of a wait of whole polls begun at `start` that lasts until `t`: the first poll
// boundary at or after `t`, one poll at least.
constexpr Cycles PollBoundaryAtOrAfter(Cycles start, Cycles t) {
  const Cycles polls = t <= start ? 1 : (t - start + kPollPauseCycles - 1) / kPollPauseCycles;
  return start + polls * kPollPauseCycles;
}

// Whole ticks that a wait of `seconds` lasts: 0.07 s is 1 tick, 0.1 s is 2, 1 s is 18.
int TicksFor(double seconds);

// The first tick boundary at or after `t` plus `ticks` more boundaries, counting from the one
// strictly after `t`: the moment a wait of `ticks` ticks started at `t` ends.
constexpr Cycles TickBoundaryAfter(Cycles t, int ticks) {
  return ticks <= 0 ? t : (t / kTickCycles + static_cast<Cycles>(ticks)) * kTickCycles;
}

}  // namespace dos
