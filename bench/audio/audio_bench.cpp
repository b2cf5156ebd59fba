// What the sound costs, per second of sound rendered as the audio device asks for it, in
// buffers of 256 samples:
// - BareWoodyCore: the faster chip core by itself, given the effects' writes at their samples;
//   the baseline the figures below are held against.
// - MixedSecond: the whole mixer, the chip with effects on four channels and the speaker
//   playing eighth notes.
// - MusicOnlySecond: the music on the speaker with the chip at rest, most of a game's time.
// - SpeakerAndMixer: the mixed second with the chip's own work taken out (a stand-in core
//   plays back what the Woody core gave): the cost of our speaker and mixing.
// "core_share" is CPU time per second of sound: 0.03 is 3 % of a core. The ratios to the bare
// core, measured in the same run, are printed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "bench/support/baseline_ratio.h"
#include "platform/audio/audio_clock.h"
#include "platform/audio/audio_mixer.h"
#include "platform/fm/emulated_fm_chip.h"
#include "platform/fm/opl_core.h"
#include "platform/speaker/music_speaker.h"

namespace {

constexpr int kBufferSamples = 256;
constexpr dos::Cycles kSecondCycles = dos::kTimerClockHz;

// A bell-like effect on channel c: modulated carrier, decaying, at F-number 580 + 40c, block 4.
void PlayEffect(dos::FmWriteSink& chip, dos::Cycles when, int c) {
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
  for (const auto& w : writes) chip.Write(when, w[0], w[1]);
}

// The bare chip core behind the same interface as the mixer: each write applied at its own
// sample, nothing mixed, the speaker's notes not heard.
class BareCore : public dos::FmWriteSink, public dos::NoteSink {
 public:
  explicit BareCore(dos::OplCoreKind kind) : core_(dos::OpenOplCore(kind, dos::kAudioRateHz)) {}
  void Write(dos::Cycles when, std::uint8_t reg, std::uint8_t value) override { writes_.push_back({dos::SampleAt(when), reg, value}); }
  void Sound(const dos::TimedNote&) override {}
  void Render(std::int16_t* out, int count, std::uint64_t firstSample) {
    const std::uint64_t end = firstSample + static_cast<std::uint64_t>(count);
    std::uint64_t at = firstSample;
    while (!writes_.empty() && writes_.front().sample < end) {
      if (writes_.front().sample > at) {
        core_->Generate(out + (at - firstSample), static_cast<int>(writes_.front().sample - at));
        at = writes_.front().sample;
      }
      core_->Write(writes_.front().reg, writes_.front().value);
      writes_.pop_front();
    }
    core_->Generate(out + (at - firstSample), static_cast<int>(end - at));
  }

 private:
  struct TimedWrite {
    std::uint64_t sample;
    std::uint8_t reg;
    std::uint8_t value;
  };
  std::unique_ptr<dos::OplCore> core_;
  std::deque<TimedWrite> writes_;
};

// One second of sound, queued as the game would: the effects (when `effects`) and eight notes.
template <class Sound>
void QueueSecond(Sound& sound, dos::Cycles second, bool effects) {
  if (effects) {
    for (int i = 0; i < 4; ++i) PlayEffect(sound, second + static_cast<dos::Cycles>(i) * kSecondCycles / 4, i);
  }
  for (int i = 0; i < 8; ++i) {
    sound.Sound({second + static_cast<dos::Cycles>(i) * kSecondCycles / 8, 261008, 1129u + 100u * static_cast<unsigned>(i)});
  }
}

// The one body of every figure: a second queued, then rendered buffer by buffer.
template <class Sound>
void RenderSeconds(benchmark::State& state, Sound& sound, bool effects) {
  std::array<std::int16_t, kBufferSamples> buffer{};
  std::uint64_t sample = 0;
  dos::Cycles second = 0;
  for (auto _ : state) {
    QueueSecond(sound, second, effects);
    second += kSecondCycles;
    const std::uint64_t end = dos::SampleAt(second);
    for (; sample + kBufferSamples <= end; sample += kBufferSamples) {
      sound.Render(buffer.data(), kBufferSamples, sample);
      benchmark::DoNotOptimize(buffer.data());
    }
  }
  state.counters["core_share"] =
      benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A stand-in core that costs next to nothing: it plays back a few seconds of what the Woody
// core gave for the same writes, over and over, so the mixer sees a sounding chip.
class PlaybackCore : public dos::OplCore {
 public:
  explicit PlaybackCore(std::vector<std::int16_t> tape) : tape_(std::move(tape)) {}
  void Write(std::uint8_t, std::uint8_t) override {}
  void Generate(std::int16_t* out, int count) override {
    while (count > 0) {
      const int piece = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(count), tape_.size() - at_));
      std::copy_n(tape_.data() + at_, piece, out);
      out += piece;
      count -= piece;
      at_ = (at_ + static_cast<std::size_t>(piece)) % tape_.size();
    }
  }

 private:
  std::vector<std::int16_t> tape_;
  std::size_t at_ = 0;
};

std::vector<std::int16_t> WoodyTape(int seconds) {
  BareCore core(dos::OplCoreKind::Woody);
  std::vector<std::int16_t> tape(static_cast<std::size_t>(seconds) * dos::kAudioRateHz);
  for (int s = 0; s < seconds; ++s) QueueSecond(core, static_cast<dos::Cycles>(s) * kSecondCycles, true);
  for (std::size_t at = 0; at < tape.size(); at += kBufferSamples) {
    core.Render(tape.data() + at, static_cast<int>(std::min<std::size_t>(kBufferSamples, tape.size() - at)), at);
  }
  return tape;
}

void BM_BareWoodyCore(benchmark::State& state) {
  BareCore core(dos::OplCoreKind::Woody);
  RenderSeconds(state, core, true);
}
void BM_MixedSecondWoody(benchmark::State& state) {
  dos::AudioMixer mixer(dos::OplCoreKind::Woody);
  RenderSeconds(state, mixer, true);
}
void BM_MixedSecondNuked(benchmark::State& state) {
  dos::AudioMixer mixer(dos::OplCoreKind::Nuked);
  RenderSeconds(state, mixer, true);
}
void BM_MusicOnlySecond(benchmark::State& state) {
  dos::AudioMixer mixer(dos::OplCoreKind::Woody);
  RenderSeconds(state, mixer, false);
}
void BM_SpeakerAndMixer(benchmark::State& state) {
  dos::AudioMixer mixer(std::make_unique<PlaybackCore>(WoodyTape(3)));
  RenderSeconds(state, mixer, true);
}

// On a shared machine the fastest of several runs is the figure of the work itself.
double Fastest(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

BENCHMARK(BM_BareWoodyCore)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_MixedSecondWoody)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_MixedSecondNuked)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_MusicOnlySecond)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_SpeakerAndMixer)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics("min", Fastest);

}  // namespace

int main(int argc, char** argv) {
  return zv::bench::RunWithRatios(argc, argv,
                                  {
                                      {"BM_SpeakerAndMixer", "BM_BareWoodyCore", "<= 0.1"},
                                      {"BM_MusicOnlySecond", "BM_BareWoodyCore", "<= 0.1"},
                                      {"BM_MixedSecondWoody", "BM_BareWoodyCore", "<= 1.1, the core and at most a tenth more"},
                                  });
}
