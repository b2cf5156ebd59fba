#pragma once
// The audio thread's view of machine time. The machine's clock is the steady clock counted
// from the runner's start, which the sound parts do not see; every stamp that comes from the
// game ties the two together, and the earliest-looking one is the truest.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/clock/pc_clock.h"

namespace dos {

class MachineTimeEstimate {
 public:
  // The game's thread: the machine's time is `now`.
  void Observe(Cycles now) {
    std::int64_t offset = SteadyNanoseconds() - Nanoseconds(now);
    std::int64_t seen = offsetNs_.load(std::memory_order_relaxed);
    while (offset < seen && !offsetNs_.compare_exchange_weak(seen, offset, std::memory_order_relaxed)) {
    }
  }
  // Any thread: the machine's time now, once a stamp has been seen.
  std::optional<Cycles> Now() const {
    std::int64_t offset = offsetNs_.load(std::memory_order_relaxed);
    if (offset == kUnknown) return std::nullopt;
    std::int64_t machineNs = SteadyNanoseconds() - offset;
    if (machineNs <= 0) return Cycles{0};
    return static_cast<Cycles>(static_cast<__int128>(machineNs) * kTimerClockHz / 1'000'000'000);
  }

 private:
  static constexpr std::int64_t kUnknown = std::numeric_limits<std::int64_t>::max();
  static std::int64_t SteadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  static std::int64_t Nanoseconds(Cycles cycles) {
    return static_cast<std::int64_t>(static_cast<__int128>(cycles) * 1'000'000'000 / kTimerClockHz);
  }

  std::atomic<std::int64_t> offsetNs_{kUnknown};
};

}  // namespace dos
