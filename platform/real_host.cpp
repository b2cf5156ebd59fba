#include "platform/real_host.h"

#include <algorithm>
#include <utility>

#include "platform/keyboard/key_buffer.h"
#include "platform/screen/text_screen.h"

namespace dos {
namespace {

// A wait for a key with no event due still wakes now and then; nothing depends on it.
constexpr Cycles kLongestSleepCycles = 3600 * kTimerClockHz;

std::chrono::nanoseconds Nanoseconds(Cycles cycles) {
  // Rounded up, so a sleep never ends just short of its target and spins on the rest.
  return std::chrono::nanoseconds(static_cast<long long>(
      (static_cast<unsigned __int128>(cycles) * 1'000'000'000 + kTimerClockHz - 1) / kTimerClockHz));
}

std::uint32_t TimeOfDay() {
  // RANDOMIZE TIMER: seconds since midnight, with the sub-second part mixed in.
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

}  // namespace

std::chrono::nanoseconds RealHost::SteadyTime() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

RealHost::RealHost(TextScreen& screen, Presenter& presenter, KeySource& keySource, WallClock wallClock)
    : screen_(screen),
      presenter_(presenter),
      keySource_(keySource),
      wallClock_(std::move(wallClock)),
      origin_(wallClock_()),
      seed_(TimeOfDay()) {}

void RealHost::PlayBack(std::uint32_t seed, KeyTimeline timeline, int stopStatus) {
  seed_ = seed;
  playback_ = std::move(timeline);
  playbackStopStatus_ = stopStatus;
}

Cycles RealHost::Wall() const {
  const std::chrono::nanoseconds elapsed = wallClock_() - origin_;
  if (elapsed.count() <= 0) return 0;
  return static_cast<Cycles>(static_cast<unsigned __int128>(elapsed.count()) * kTimerClockHz / 1'000'000'000);
}

void RealHost::ShiftWall(Cycles later, bool forward) {
  const std::chrono::nanoseconds shift = Nanoseconds(later);
  origin_ = forward ? origin_ + shift : origin_ - shift;
}

bool RealHost::Sleep(Cycles target, bool untilInput) {
  for (;;) {
    const Cycles wall = Wall();
    if (wall >= target) return false;
    const Cycles left = std::min(target - wall, kLongestSleepCycles);
    if (!keySource_.WaitForInput(Nanoseconds(left))) continue;
    if (playback_) StopOnKeyboard();
    if (untilInput) return true;
  }
}

void RealHost::StopOnKeyboard() {
  KeyBuffer typed;
  keySource_.Pump(typed);
  if (!typed.Empty()) throw RunStopped{playbackStopStatus_};
}

void RealHost::WaitUntil(Cycles until) {
  if (until <= now_) return;
  presenter_.Present(screen_);
  Cycles target = until;
  if (playback_) {
    // The recorded jump is made at once: the playback does not sit out the time the
    // recording process was stopped.
    target = playback_->WaitEnd(now_, until);
    if (target > until) ShiftWall(target - until, false);
  }
  Sleep(target, false);
  const Cycles wall = Wall();
  if (wall > target + kFramePeriodCycles) {
    if (playback_) {
      ShiftWall(wall - target, true);
    } else if (target > noJumpUntil_) {
      // The process was stopped or starved: the machine does not race to catch up, it goes
      // on from now, and a recording keeps the jump so its replay makes it too.
      if (journal_) journal_->Jumped(now_, wall);
      now_ = wall;
      return;
    }
  }
  now_ = target;
}

Cycles RealHost::AwaitKey(Cycles start, Cycles limit) {
  presenter_.Present(screen_);
  Cycles until = limit;
  if (playback_) {
    until = std::min(until, playback_->NextKeyAt().value_or(kNever));
    if (until == kNever) Sleep(kNever, false);  // the recording ends here: only a key goes on
  } else if (Sleep(limit, true)) {
    until = std::min(std::max(Wall(), start), limit);
  }
  const Cycles end = PollBoundaryAtOrAfter(start, until);
  // The wall clock may be far ahead of `start` (the process was stopped while it waited):
  // this wait simply lasted that long, and the waits up to its end are no jump.
  noJumpUntil_ = end;
  return end;
}

void RealHost::TakeKeys(KeyBuffer& keys) {
  if (playback_) {
    playback_->Deliver(now_, keys);
    StopOnKeyboard();
    return;
  }
  struct Watching {  // also when the key source stops the run midway
    KeyBuffer& keys;
    ~Watching() { keys.Watch(nullptr); }
  } watching{keys};
  keys.Watch(journal_ ? this : nullptr);
  keySource_.Pump(keys);
  if (journal_ && !taken_.empty()) journal_->KeysTaken(now_, taken_);
  taken_.clear();
}

}  // namespace dos
