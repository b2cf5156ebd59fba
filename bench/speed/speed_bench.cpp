// The wall time a frame of play takes on the real host, which sleeps on the steady clock as
// it does in the programs: at full speed a frame is 65,536 cycles, 54.9 ms; at 50 % twice
// that. Reported as real time per frame, and the ratio of half speed to full (goal: 2.0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "bench/support/baseline_ratio.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/real_host.h"

namespace {

// A keyboard that is never touched: a wait sleeps its whole timeout, as a terminal's poll does.
class IdleKeys : public dos::KeySource {
 public:
  bool WaitForInput(std::chrono::nanoseconds timeout) override {
    std::this_thread::sleep_for(timeout);
    return false;
  }
  void Pump(dos::KeyBuffer&) override {}
};

struct NoPresenter : dos::Presenter {
  void Present(const dos::TextScreen&) override {}
};

void FramesAt(benchmark::State& state, int percent) {
  dos::TextScreen screen;
  NoPresenter presenter;
  IdleKeys keys;
  dos::RealHost host(screen, presenter, keys);
  host.RunAt(percent);
  for (auto _ : state) host.WaitUntil(host.Now() + dos::kFramePeriodCycles);
  state.counters["speed_percent"] = percent;
}

void BM_FrameAtFullSpeed(benchmark::State& state) { FramesAt(state, 100); }
void BM_FrameAtSeventyPercent(benchmark::State& state) { FramesAt(state, 70); }
void BM_FrameAtHalfSpeed(benchmark::State& state) { FramesAt(state, 50); }
BENCHMARK(BM_FrameAtFullSpeed)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FrameAtSeventyPercent)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FrameAtHalfSpeed)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  return zv::bench::RunWithRatios(argc, argv,
                                  {{"BM_FrameAtHalfSpeed", "BM_FrameAtFullSpeed", "2.0"},
                                   {"BM_FrameAtSeventyPercent", "BM_FrameAtFullSpeed", "1.43"}});
}
