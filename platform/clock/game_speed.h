#pragma once
// The game speed, an assist for players who want more time to react: machine time runs at a
// share of the wall clock, from 50 % to 100 % in tens. Nothing of play changes with it (every
// cadence of play is counted in machine time, and a recording's keys are stamped in it), so
// a slowed game replays exactly; only its wall-clock length and the sound's pace differ.
#include <string>

#include "platform/clock/pc_clock.h"

namespace dos {

// The speeds the launcher offers and hands to the runners in ZORB_SPEED.
inline constexpr int kFullSpeedPercent = 100;
inline constexpr int kSlowestSpeedPercent = 50;
inline constexpr int kSpeedStepPercent = 10;

// Whether `percent` is one of the speeds offered.
constexpr bool IsGameSpeed(int percent) {
  return percent >= kSlowestSpeedPercent && percent <= kFullSpeedPercent && percent % kSpeedStepPercent == 0;
}

// "70" -> 70; throws std::invalid_argument naming the variable for anything but 50, 60 ... 100.
int ParseGameSpeed(const std::string& text);
// ZORB_SPEED, or full speed when it is unset or empty; throws as ParseGameSpeed.
int GameSpeedFromEnvironment();
// The same, but full speed for a bad one: for the parts opened after a runner has refused to
// start on it (the sound, the page's runner, whose launcher writes only good ones).
int GameSpeedOrFullSpeed();

// The wall-clock span of `machine` cycles at `percent`: the cycles of a clock that runs at
// full speed while the machine runs at that share of it (rounded down).
constexpr Cycles StretchedCycles(Cycles machine, int percent) {
  return static_cast<Cycles>(static_cast<unsigned __int128>(machine) * kFullSpeedPercent / static_cast<unsigned>(percent));
}

}  // namespace dos
