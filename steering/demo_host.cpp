#include "steering/demo_host.h"

#include <algorithm>

namespace dos {

void DemoHost::GoLive(std::unique_ptr<RealHost> live) {
  live_ = std::move(live);
  live_->ResumeAt(now_);
}

void DemoHost::WaitUntil(Cycles until) {
  if (live_) {
    const Cycles before = live_->Now();
    live_->WaitUntil(until);
    played_ += live_->Now() - before;
    return;
  }
  if (until <= now_) return;
  const Cycles target = timeline_.WaitEnd(now_, until);
  if (pacer_) pacer_->Wait(now_, until);
  if (live_) {  // taken over during the wait: the rest of it is live
    WaitUntil(until);
    return;
  }
  if (pacer_ && target > until) pacer_->Jumped(target - until);
  played_ += target - now_;
  now_ = target;
}

Cycles DemoHost::AwaitKey(Cycles start, Cycles limit) {
  if (live_) return live_->AwaitKey(start, limit);
  const Cycles until = std::min(timeline_.NextKeyAt().value_or(kNever), limit);
  if (until == kNever) {
    if (pacer_) pacer_->Stuck(start);
    if (live_) return live_->AwaitKey(start, limit);
    return start + kPollPauseCycles;  // nothing can come: one poll
  }
  return PollBoundaryAtOrAfter(start, until);
}

void DemoHost::TakeKeys(KeyBuffer& keys) {
  if (live_) {
    live_->TakeKeys(keys);
    return;
  }
  timeline_.Deliver(now_, keys);
}

void DemoHost::AfterPoll(bool gotKey) {
  // Unpaced, a poll that finds no key with none to come would wait for ever.
  if (!live_ && !pacer_ && !gotKey && !timeline_.KeysLeft()) throw RunStopped{kScriptOverStatus};
}

void DemoHost::KeysFor(KeyUse use) {
  if (live_) {
    live_->KeysFor(use);
  } else if (pacer_) {
    pacer_->KeysFor(use);
  }
}

void DemoHost::ResumeAt(Cycles now) {
  if (live_) {
    live_->ResumeAt(now);
  } else {
    now_ = now;
  }
}

}  // namespace dos
