// The speaker's square wave: its period is the timer period, it is silent outside its note,
// and the highest notes do not fold their harmonics back into audible whistles.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/audio_clock.h"
#include "platform/speaker/square_wave.h"

namespace dos {
namespace {

std::vector<float> Render(std::uint32_t period, std::uint64_t start, std::uint64_t end, int count) {
  SquareWaveSynth synth(kAudioRateHz);
  synth.Add(start, end, period);
  std::vector<float> out(static_cast<std::size_t>(count), 0.0f);
  // In device-sized pieces, as the audio output asks for them.
  for (int at = 0; at < count; at += 256) synth.Render(out.data() + at, std::min(256, count - at), static_cast<std::uint64_t>(at), 1.0f);
  return out;
}

// The strength of one frequency in a stretch of samples (a single DFT bin).
double Strength(const std::vector<float>& x, std::size_t from, std::size_t to, double hz) {
  double re = 0;
  double im = 0;
  for (std::size_t i = from; i < to; ++i) {
    double phase = 2 * std::numbers::pi * hz * static_cast<double>(i) / kAudioRateHz;
    re += x[i] * std::cos(phase);
    im += x[i] * std::sin(phase);
  }
  return std::hypot(re, im) / static_cast<double>(to - from);
}

TEST(SquareWave, ThePeriodIsTheTimerPeriod) {
  for (std::uint32_t period : {18078u, 2711u, 1129u, 150u}) {
    std::vector<float> wave = Render(period, 0, 44100, 44100);
    std::vector<double> rises;
    for (std::size_t i = 1; i < wave.size(); ++i) {
      if (wave[i - 1] < 0 && wave[i] >= 0) rises.push_back(static_cast<double>(i - 1) + wave[i - 1] / (wave[i - 1] - wave[i]));
    }
    ASSERT_GT(rises.size(), 10u);
    double samples = (rises.back() - rises.front()) / static_cast<double>(rises.size() - 1);
    EXPECT_NEAR(samples * kTimerClockHz / kAudioRateHz, period, period * 0.001) << "period " << period;
  }
}

TEST(SquareWave, SilentOutsideItsNote) {
  std::vector<float> wave = Render(1129, 1000, 3000, 4000);
  for (std::size_t i = 0; i < 1000; ++i) ASSERT_EQ(wave[i], 0.0f) << i;
  for (std::size_t i = 3000; i < 4000; ++i) ASSERT_EQ(wave[i], 0.0f) << i;
  EXPECT_NE(wave[1500], 0.0f);
}

TEST(SquareWave, TheHighestNoteDoesNotAlias) {
  // B of octave 6: 1,193,182 / 150 = 7955 Hz. Its fifth harmonic, 39,773 Hz, would fold back
  // to 4,327 Hz; a bare square wave has it at a fifth of the fundamental.
  const double fundamental = static_cast<double>(kTimerClockHz) / 150;
  const double folded = kAudioRateHz - 5 * fundamental;
  std::vector<float> wave = Render(150, 0, 44100, 44100);
  double ratio = Strength(wave, 0, 44100, folded) / Strength(wave, 0, 44100, fundamental);
  EXPECT_LT(ratio, 0.01) << "40 dB down, where a bare square wave is 14 dB down";
}

}  // namespace
}  // namespace dos
