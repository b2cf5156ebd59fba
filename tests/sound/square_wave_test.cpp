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

// The band-limited square wave by its formula, sample by sample: the phase of sample n of a
// note is the fraction n x clock / (period x rate), the edges at 0 and a half are smoothed
// over one sample's advance either side.
double FormulaSample(std::uint32_t period, std::uint64_t n) {
  const std::uint64_t units = std::uint64_t{period} * kAudioRateHz;
  const long double t = static_cast<long double>(n * kTimerClockHz % units) / units;
  const long double dt = static_cast<long double>(kTimerClockHz) / units;
  auto blep = [dt](long double x) -> long double {
    if (x < dt) {
      x /= dt;
      return x + x - x * x - 1;
    }
    if (x > 1 - dt) {
      x = (x - 1) / dt;
      return x * x + x + x + 1;
    }
    return 0;
  };
  long double half = t + 0.5L;
  if (half >= 1) half -= 1;
  return static_cast<double>((t < 0.5L ? 1 : -1) + blep(t) - blep(half));
}

TEST(SquareWave, EverySampleFollowsTheFormulaInPiecesOfAnySize) {
  struct Note {
    std::uint32_t period;
    const char* why;
  };
  const Note notes[] = {
      {18078, "the lowest note"},
      {1129, "a middle note"},
      {150, "the highest note"},
      {55, "half a wave just over two samples' advance"},
      {40, "half a wave under two samples' advance"},
      {27, "a whole wave under one sample's advance"},
      {1, "the shortest period there is"},
  };
  constexpr std::uint64_t kNoteSamples = 3001;  // notes back to back, each restarting the phase
  for (int piece : {1, 7, 256, 4096}) {
    SquareWaveSynth synth(kAudioRateHz);
    for (std::size_t i = 0; i < std::size(notes); ++i) synth.Add(i * kNoteSamples, (i + 1) * kNoteSamples, notes[i].period);
    const int count = static_cast<int>(std::size(notes) * kNoteSamples);
    std::vector<float> out(static_cast<std::size_t>(count), 0.0f);
    for (int at = 0; at < count; at += piece) synth.Render(out.data() + at, std::min(piece, count - at), static_cast<std::uint64_t>(at), 1.0f);
    for (std::size_t i = 0; i < std::size(notes); ++i) {
      for (std::uint64_t n = 0; n < kNoteSamples; ++n) {
        ASSERT_NEAR(out[i * kNoteSamples + n], FormulaSample(notes[i].period, n), 1e-6)
            << notes[i].why << ", sample " << n << ", pieces of " << piece;
      }
    }
  }
}

}  // namespace
}  // namespace dos
