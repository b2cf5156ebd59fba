#pragma once
// Sample positions of the sound output against machine time: sample s is the moment
// s x 1,193,182 / rate cycles after the start, so a note or a write lands on its own sample.
#include <cstdint>

#include "platform/clock/pc_clock.h"

namespace dos {

constexpr int kAudioRateHz = 44'100;

// The sample that sounds at machine time `when`.
constexpr std::uint64_t SampleAt(Cycles when) {
  return static_cast<std::uint64_t>(static_cast<unsigned __int128>(when) * kAudioRateHz / kTimerClockHz);
}
// The machine time at which sample `sample` begins (rounded up).
constexpr Cycles CyclesAt(std::uint64_t sample) {
  return static_cast<Cycles>((static_cast<unsigned __int128>(sample) * kTimerClockHz + kAudioRateHz - 1) / kAudioRateHz);
}

}  // namespace dos
