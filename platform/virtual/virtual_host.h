#pragma once
// The virtual twin of the machine's time: nothing takes time but the waits, and a wait simply
// moves the clock on. Tests and the simulator run whole levels on it, deterministically.
#include <algorithm>
#include <cstdint>

#include "platform/host.h"
#include "platform/keyboard/key_timeline.h"
#include "platform/screen/presenter.h"

namespace dos {

class VirtualHost : public Host {
 public:
  explicit VirtualHost(std::uint32_t seed = 1, KeyTimeline timeline = {})
      : seed_(seed), timeline_(std::move(timeline)) {}

  // Each wait shows `screen` on `presenter` first, as the real host does (a cast records it).
  void ShowOn(Presenter& presenter, const TextScreen& screen) {
    presenter_ = &presenter;
    screen_ = &screen;
  }

  Cycles Now() override { return now_; }
  void WaitUntil(Cycles until) override {
    if (until <= now_) return;
    if (presenter_) presenter_->Present(*screen_);
    now_ = timeline_.WaitEnd(now_, until);
  }
  // A key "comes" when the next timed line of the script is due.
  Cycles AwaitKey(Cycles start, Cycles limit) override {
    if (presenter_) presenter_->Present(*screen_);
    const Cycles until = std::min(timeline_.NextKeyAt().value_or(kNever), limit);
    if (until == kNever) return start + kPollPauseCycles;  // nothing can come: one poll
    return PollBoundaryAtOrAfter(start, until);
  }
  void TakeKeys(KeyBuffer& keys) override { timeline_.Deliver(now_, keys); }
  // A poll that finds no key, with no timed key still to come, would wait for ever.
  void AfterPoll(bool gotKey) override {
    if (!gotKey && stopOnEmptyPoll && !timeline_.KeysLeft()) throw RunStopped{kScriptOverStatus};
  }
  std::uint32_t TimeOfDaySeed() override { return seed_; }
  void ResumeAt(Cycles now) override { now_ = now; }

  bool stopOnEmptyPoll = true;

 private:
  Cycles now_ = 0;
  std::uint32_t seed_;
  KeyTimeline timeline_;
  Presenter* presenter_ = nullptr;
  const TextScreen* screen_ = nullptr;
};

}  // namespace dos
