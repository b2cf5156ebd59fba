#pragma once
// The speaker's sound: a square wave at the timer period, band limited so high notes do not
// fold back into a whine, and silence where no note sounds. Works on sample positions.
#include <cstdint>
#include <deque>

namespace dos {

class SquareWaveSynth {
 public:
  explicit SquareWaveSynth(int rateHz) : rateHz_(rateHz) {}

  // A tone over samples [startSample, endSample), added in order of start.
  void Add(std::uint64_t startSample, std::uint64_t endSample, std::uint32_t periodCycles);
  // Adds samples firstSample .. firstSample + count - 1, swinging between -level and level,
  // to `mix`.
  void Render(float* mix, int count, std::uint64_t firstSample, float level);
  bool Idle() const { return notes_.empty(); }

 private:
  struct Tone {
    std::uint64_t startSample;
    std::uint64_t endSample;
    std::uint64_t waveUnits;  // one wave: period x rate, so a sample advances the phase by the timer clock
  };
  int rateHz_;
  std::deque<Tone> notes_;
  std::uint64_t phase_ = 0;  // in the current tone's wave units
};

}  // namespace dos
