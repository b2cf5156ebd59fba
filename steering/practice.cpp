/*
 * Keeps a moment at each frame end and takes the run back to one when a practice key asks.
 * Keys::Pump filters the typed keys and Take only notes the moment wanted; the throw waits for
 * Host::TakeKeys, and Resumed then trims the history to the course gone back to.
 */
#include "steering/practice.h"

#include "demo/demo_recorder.h"
#include "platform/keyboard/key_buffer.h"
#include "steering/steered_run.h"

namespace zv {
namespace {

constexpr std::size_t kKeptMoments = 5;
constexpr dos::Cycles kRewindCycles = 3 * dos::kTimerClockHz;  // Backspace
// The frame ends kept for Backspace: a little more than its 3 s.
constexpr std::size_t kRecentFrameEnds = 4 * 19;

}  // namespace

void Practice::Keys::Pump(dos::KeyBuffer& keys) {
  dos::KeyBuffer typed(64, 64);
  inner_.Pump(typed);
  for (std::string key = typed.Inkey(); !key.empty(); key = typed.Inkey()) {
    if (practice_.Take(key)) continue;
    if (practice_.asked_) continue;  // typed after a going back: gone with the moment left
    keys.Push(key);
  }
}

void Practice::Host::TakeKeys(dos::KeyBuffer& keys) {
  inner_.TakeKeys(keys);
  practice_.GoBackIfAsked();
}

bool Practice::Take(const std::string& key) {
  if (key == dos::kKeyF5) {
    if (!recent_.empty()) {
      kept_.push_back(recent_.back());
      if (kept_.size() > kKeptMoments) kept_.pop_front();
      // F8 now goes to the newest and F7 counts back from it: with five kept, chosen_ is 4 and F7
      // goes to 3, stopping at 0.
      chosen_ = kept_.size() - 1;
    }
  } else if (key == dos::kKeyF8) {
    if (!kept_.empty()) asked_ = kept_[chosen_];
  } else if (key == dos::kKeyF7) {
    if (!kept_.empty()) {
      if (chosen_ > 0) --chosen_;
      asked_ = kept_[chosen_];
    }
  } else if (key == dos::kKeyBackspace) {
    if (recent_.empty()) return true;
    const dos::Cycles now = machine_.Now();
    const dos::Cycles back = now > kRewindCycles ? now - kRewindCycles : 0;
    asked_ = recent_.front();
    // The latest end at or before the target wins: at 5.5 s the target is 2.5 s, so of ends at 1,
    // 2 and 3 s the one at 2 s is taken. If none is that old, the oldest stands.
    for (const Kept& end : recent_) {
      if (end.moment->now <= back) asked_ = end;
    }
  } else {
    return false;
  }
  used_ = true;
  if (recorder_) recorder_->MarkPractice();
  return true;
}

void Practice::GoBackIfAsked() {
  if (!asked_) return;
  const Kept going = *asked_;
  // Cleared before the throw, or the next TakeKeys would go back again.
  asked_.reset();
  // Told before the throw, while the clock still reads the time being left.
  if (recorder_) recorder_->WentBack(machine_.Now(), going.moment->frame, going.played);
  throw TakeBack{going.moment};
}

void Practice::Resumed(const PlayMoment& moment, bool /*goneBack*/) {
  // The course goes on from that moment: the frame ends after it are another course's.
  while (!recent_.empty() && recent_.back().moment.get() != &moment) recent_.pop_back();
  // A moment kept with F5 can be older than the recent ends, which the loop then empties; it is
  // put in again from kept_ so that F5 and Backspace have an end to use.
  if (recent_.empty()) {
    for (const Kept& kept : kept_) {
      if (kept.moment.get() == &moment) recent_.push_back(kept);
    }
  }
  sound_.Sound(machine_.Now());
}

int Practice::Run(const std::function<int()>& start) {
  sound_.Sound(machine_.Now());
  return RunSteered(start, machine_, sound_, *this);
}

void Practice::FrameDue(long frame) {
  if (also_) also_->FrameDue(frame);
}

void Practice::FrameStarted(long frame) {
  if (also_) also_->FrameStarted(frame);
}

void Practice::FrameEnded(long frame) {
  if (also_) also_->FrameEnded(frame);
  // played_ is not wound back: if frame 41 is played again after a going back, it gets a new,
  // higher number.
  recent_.push_back({KeepMoment(machine_, sound_, frame), played_++});
  if (recent_.size() > kRecentFrameEnds) recent_.pop_front();
}

void Practice::Event(long frame, std::string_view text) {
  if (also_) also_->Event(frame, text);
}

void Practice::PlayOver() {
  if (also_) also_->PlayOver();
}

}  // namespace zv
