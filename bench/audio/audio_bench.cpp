// What the sound costs: one second of mixed audio (the FM chip with effects on four
// channels, the speaker playing eighth notes), rendered as the audio device asks for it, in
// buffers of 256 samples; and a second of music alone, with the chip at rest. "core_share" is
// CPU time per second of sound: 0.03 is 3 % of a core.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clock.h"
#include "platform/audio/audio_mixer.h"
#include "platform/fm/opl_core.h"

namespace {

constexpr int kBufferSamples = 256;
constexpr dos::Cycles kSecondCycles = dos::kTimerClockHz;

// A bell-like effect on channel c: modulated carrier, decaying, at F-number 580 + 40c, block 4.
void PlayEffect(dos::AudioMixer& mixer, dos::Cycles when, int c) {
  static const std::uint8_t kModulator[9] = {0x00, 0x01, 0x02, 0x08, 0x09, 0x0A, 0x10, 0x11, 0x12};
  const std::uint8_t m = kModulator[c];
  const int fnum = 580 + 40 * c;
  const std::uint8_t ch = static_cast<std::uint8_t>(c);
  const std::uint8_t writes[][2] = {
      {static_cast<std::uint8_t>(0xB0 + ch), 0x10},     {static_cast<std::uint8_t>(0x20 + m), 0x01},
      {static_cast<std::uint8_t>(0x23 + m), 0x01},      {static_cast<std::uint8_t>(0x40 + m), 0x10},
      {static_cast<std::uint8_t>(0x43 + m), 0x00},      {static_cast<std::uint8_t>(0x60 + m), 0xF3},
      {static_cast<std::uint8_t>(0x63 + m), 0xF2},      {static_cast<std::uint8_t>(0x80 + m), 0x35},
      {static_cast<std::uint8_t>(0x83 + m), 0x35},      {static_cast<std::uint8_t>(0xA0 + ch), static_cast<std::uint8_t>(fnum & 0xFF)},
      {0xBD, 0x00},                                     {static_cast<std::uint8_t>(0xC0 + ch), 0x06},
      {static_cast<std::uint8_t>(0xE0 + m), 0x00},      {static_cast<std::uint8_t>(0xE3 + m), 0x00},
      {static_cast<std::uint8_t>(0xB0 + ch), static_cast<std::uint8_t>(0x30 | (fnum >> 8))},
  };
  for (const auto& w : writes) mixer.Write(when, w[0], w[1]);
}

void MixedSecond(benchmark::State& state, dos::OplCoreKind core) {
  dos::AudioMixer mixer(core);
  std::array<std::int16_t, kBufferSamples> buffer{};
  std::uint64_t sample = 0;
  dos::Cycles second = 0;
  for (auto _ : state) {
    for (int i = 0; i < 4; ++i) PlayEffect(mixer, second + static_cast<dos::Cycles>(i) * kSecondCycles / 4, i);
    for (int i = 0; i < 8; ++i) {
      mixer.Sound({second + static_cast<dos::Cycles>(i) * kSecondCycles / 8, 261008, 1129u + 100u * static_cast<unsigned>(i)});
    }
    second += kSecondCycles;
    const std::uint64_t end = dos::SampleAt(second);
    for (; sample + kBufferSamples <= end; sample += kBufferSamples) {
      mixer.Render(buffer.data(), kBufferSamples, sample);
      benchmark::DoNotOptimize(buffer.data());
    }
  }
  state.counters["core_share"] =
      benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Most of a game's time: the music on the speaker, and no effect sounding on the chip.
void MusicOnlySecond(benchmark::State& state, dos::OplCoreKind core) {
  dos::AudioMixer mixer(core);
  std::array<std::int16_t, kBufferSamples> buffer{};
  std::uint64_t sample = 0;
  dos::Cycles second = 0;
  for (auto _ : state) {
    for (int i = 0; i < 8; ++i) {
      mixer.Sound({second + static_cast<dos::Cycles>(i) * kSecondCycles / 8, 261008, 1129u + 100u * static_cast<unsigned>(i)});
    }
    second += kSecondCycles;
    const std::uint64_t end = dos::SampleAt(second);
    for (; sample + kBufferSamples <= end; sample += kBufferSamples) {
      mixer.Render(buffer.data(), kBufferSamples, sample);
      benchmark::DoNotOptimize(buffer.data());
    }
  }
  state.counters["core_share"] =
      benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MixedSecondNuked(benchmark::State& state) { MixedSecond(state, dos::OplCoreKind::Nuked); }
void BM_MixedSecondWoody(benchmark::State& state) { MixedSecond(state, dos::OplCoreKind::Woody); }
BENCHMARK(BM_MixedSecondNuked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedSecondWoody)->Unit(benchmark::kMillisecond);
void BM_MusicOnlySecondNuked(benchmark::State& state) { MusicOnlySecond(state, dos::OplCoreKind::Nuked); }
void BM_MusicOnlySecondWoody(benchmark::State& state) { MusicOnlySecond(state, dos::OplCoreKind::Woody); }
BENCHMARK(BM_MusicOnlySecondNuked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MusicOnlySecondWoody)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
