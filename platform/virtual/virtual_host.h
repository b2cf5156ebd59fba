#pragma once
// The virtual twin of the machine's time: nothing takes time but the waits, and a wait simply
// moves the clock on. Tests and the simulator run whole levels on it, deterministically.
#include <cstdint>

#include "platform/host.h"

namespace dos {

class VirtualHost : public Host {
 public:
  explicit VirtualHost(std::uint32_t seed = 1) : seed_(seed) {}

  Cycles Now() override { return now_; }
  void WaitUntil(Cycles until) override {
    if (until > now_) now_ = until;
  }
  void PumpKeys() override {}
  // Keys come only from the script at frame starts, so a poll that finds none waits forever.
  void AfterPoll(bool gotKey) override {
    if (!gotKey && stopOnEmptyPoll) throw RunStopped{kScriptOverStatus};
  }
  std::uint32_t TimeOfDaySeed() override { return seed_; }

  bool stopOnEmptyPoll = true;

 private:
  Cycles now_ = 0;
  std::uint32_t seed_;
};

}  // namespace dos
