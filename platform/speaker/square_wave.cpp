#include "platform/speaker/square_wave.h"

#include <algorithm>
#include <cstddef>

#include "platform/clock/pc_clock.h"

namespace dos {
namespace {

// A sample advances the phase by the timer clock's rate; that far either side of an edge the
// polynomial band-limited step smooths the jump over the two samples around it, where a bare
// jump would alias. Measured in samples, the distance to the edge is the phase distance over
// this advance, the same for every tone.
constexpr std::uint64_t kBlepReach = kTimerClockHz;
constexpr double kPerReach = 1.0 / static_cast<double>(kBlepReach);

// The step's correction at phase `phase` of a wave of `units`, for an edge at phase 0 rising
// by 2: just after it (the phase under one advance) and just before it (within one advance of
// the wave's end).
double PolyBlep(std::uint64_t phase, std::uint64_t units) {
  if (phase < kBlepReach) {
    const double t = static_cast<double>(phase) * kPerReach;
    return t + t - t * t - 1.0;
  }
  if (phase > units - kBlepReach) {
    const double t = -static_cast<double>(units - phase) * kPerReach;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// How many advances fit in `room` phase units, and one: the samples from one flat sample on
// that stay flat. Found by a multiplication, then settled in whole numbers.
std::uint64_t FlatSamples(std::uint64_t room) {
  auto whole = static_cast<std::uint64_t>(static_cast<double>(room) * kPerReach);
  if (whole * kBlepReach > room) {
    whole -= 1;
  } else if ((whole + 1) * kBlepReach <= room) {
    whole += 1;
  }
  return whole + 1;
}

}  // namespace

void SquareWaveSynth::Add(std::uint64_t startSample, std::uint64_t endSample, std::uint32_t periodCycles) {
  if (endSample <= startSample || periodCycles == 0) return;
  const std::uint64_t units = std::uint64_t{periodCycles} * static_cast<std::uint64_t>(rateHz_);
  notes_.push_back({startSample, endSample, units, kTimerClockHz % units});
}

void SquareWaveSynth::CutFrom(std::uint64_t sample) {
  std::erase_if(notes_, [sample](const Tone& tone) { return tone.startSample >= sample; });
  for (Tone& tone : notes_) tone.endSample = std::min(tone.endSample, sample);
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
    const std::uint64_t units = tone.waveUnits;
    // The wave is high for the first half of its phase and low for the second; a whole-number
    // half, as the sample rate is even.
    const std::uint64_t half = units / 2;
    std::uint64_t phase = phase_;
    float* out = mix + (from - firstSample);
    float* const end = mix + (to - firstSample);
    while (out != end) {
      const bool high = phase < half;
      const std::uint64_t sinceEdge = high ? phase : phase - half;
      if (sinceEdge < kBlepReach || sinceEdge > half - kBlepReach) {
        const std::uint64_t fromFall = high ? phase + half : phase - half;
        const double value = (high ? 1.0 : -1.0) + PolyBlep(phase, units) - PolyBlep(fromFall, units);
        *out++ += level * static_cast<float>(value);
        phase += tone.step;
        if (phase >= units) phase -= units;
        continue;
      }
      // More than one advance from both edges, where both corrections are 0: the samples up
      // to the next edge's reach are flat. Here a half wave spans at least two advances, so
      // the phase moves by exactly one advance a sample.
      const auto flat = static_cast<std::uint64_t>(std::min<std::ptrdiff_t>(FlatSamples(half - kBlepReach - sinceEdge), end - out));
      const float value = high ? level : -level;
      for (std::uint64_t i = 0; i < flat; ++i) out[i] += value;
      out += flat;
      phase += flat * kBlepReach;
      if (phase >= units) phase -= units;
    }
    phase_ = to == tone.endSample ? 0 : phase;
  }
  while (!notes_.empty() && notes_.front().endSample <= windowEnd) notes_.pop_front();
}

}  // namespace dos
