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
  // The tones end at `sample` at the latest, and those that would start there or later go.
  void CutFrom(std::uint64_t sample);
  bool Idle() const { return notes_.empty(); }

 private:
  // The phase counts in units of 1 / (period x rate) of a wave, so one sample moves it on by
  // the timer clock's rate in whole numbers: no division, no rounding drift over a long note.
  struct Tone {
    std::uint64_t startSample;
    std::uint64_t endSample;
    std::uint64_t waveUnits;  // one wave: period x rate
    std::uint64_t step;       // the timer clock's rate, less any whole waves: a sample's advance
  };
  int rateHz_;
  std::deque<Tone> notes_;
  std::uint64_t phase_ = 0;  // in the current tone's wave units, below waveUnits
};

}  // namespace dos
