#include "platform/speaker/square_wave.h"

#include <algorithm>

#include "platform/clock/pc_clock.h"

namespace dos {
namespace {

// The polynomial band-limited step: smooths the jump of a square wave over the two samples
// around it, where a bare jump would alias.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

void SquareWaveSynth::Add(std::uint64_t startSample, std::uint64_t endSample, std::uint32_t periodCycles) {
  if (endSample <= startSample || periodCycles == 0) return;
  notes_.push_back({startSample, endSample, std::uint64_t{periodCycles} * static_cast<std::uint64_t>(rateHz_)});
}

void SquareWaveSynth::Render(float* mix, int count, std::uint64_t firstSample, float level) {
  const std::uint64_t windowEnd = firstSample + static_cast<std::uint64_t>(count);
  while (!notes_.empty() && notes_.front().endSample <= firstSample) {
    notes_.pop_front();
    phase_ = 0;  // the timer restarts its count for every note
  }
  for (const Tone& tone : notes_) {
    if (tone.startSample >= windowEnd) break;
    if (tone.endSample <= firstSample) continue;
    const std::uint64_t from = std::max(tone.startSample, firstSample);
    const std::uint64_t to = std::min(tone.endSample, windowEnd);
    const double units = static_cast<double>(tone.waveUnits);
    const double dt = static_cast<double>(kTimerClockHz) / units;
    for (std::uint64_t s = from; s < to; ++s) {
      double t = static_cast<double>(phase_) / units;
      double half = t + 0.5;
      if (half >= 1.0) half -= 1.0;
      double value = t < 0.5 ? 1.0 : -1.0;
      value += PolyBlep(t, dt) - PolyBlep(half, dt);
      mix[s - firstSample] += level * static_cast<float>(value);
      phase_ = (phase_ + kTimerClockHz) % tone.waveUnits;
    }
    if (to == tone.endSample) phase_ = 0;
  }
  while (!notes_.empty() && notes_.front().endSample <= windowEnd) notes_.pop_front();
}

}  // namespace dos
