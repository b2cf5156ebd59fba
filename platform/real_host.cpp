#include "platform/real_host.h"

#include <algorithm>
#include <utility>

#include "platform/keyboard/key_buffer.h"
#include "platform/screen/text_screen.h"

namespace dos {
namespace {

// A wait for a key with no event due still wakes now and then; nothing depends on it.
constexpr Cycles kLongestSleepCycles = 3600 * kTimerClockHz;
// A stall longer than this during play brings the pause dialog: the player has been away
// from the game, or the game from the player. Shorter hold-ups (a loaded machine) only cost time.
constexpr Cycles kStallPauseCycles = kTimerClockHz;  // one second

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

void RealHost::RunAt(int percent) {
  // The wall clock's origin moves so that machine time goes on from where it stands.
  const Cycles at = Wall();
  speedPercent_ = percent;
  origin_ = wallClock_() - WallSpan(at);
}

Cycles RealHost::Wall() const {
  const std::chrono::nanoseconds elapsed = wallClock_() - origin_;
  if (elapsed.count() <= 0) return 0;
  return static_cast<Cycles>(static_cast<unsigned __int128>(elapsed.count()) * kTimerClockHz *
                             static_cast<unsigned>(speedPercent_) / (1'000'000'000ull * 100));
}

std::chrono::nanoseconds RealHost::WallSpan(Cycles cycles) const {
  // Rounded up, so a sleep never ends just short of its target and spins on the rest.
  const unsigned __int128 per = static_cast<unsigned __int128>(kTimerClockHz) * static_cast<unsigned>(speedPercent_);
  return std::chrono::nanoseconds(
      static_cast<long long>((static_cast<unsigned __int128>(cycles) * 1'000'000'000ull * 100 + per - 1) / per));
}

void RealHost::ShiftWall(Cycles later, bool forward) {
  const std::chrono::nanoseconds shift = WallSpan(later);
  origin_ = forward ? origin_ + shift : origin_ - shift;
}

bool RealHost::Sleep(Cycles target, bool untilInput) {
  for (;;) {
    const Cycles wall = Wall();
    if (wall >= target) return false;
    const Cycles left = std::min(target - wall, kLongestSleepCycles);
    if (!keySource_.WaitForInput(WallSpan(left))) continue;
    if (playback_) StopOnKeyboard();
    if (untilInput) return true;
  }
}

void RealHost::StopOnKeyboard() {
  KeyBuffer typed;
  keySource_.Pump(typed);
  if (!typed.Empty()) throw RunStopped{playbackStopStatus_};
}

void RealHost::ResumeAt(Cycles now) {
  now_ = now;
  origin_ = wallClock_() - WallSpan(now);  // at the game speed in force
  pauseDue_ = false;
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
    // Stopped, suspended or starved: the machine neither races to catch up nor skips ahead.
    ShiftWall(wall - target, true);
    if (!playback_ && keyUse_ == KeyUse::Play && wall - target > kStallPauseCycles) pauseDue_ = true;
  }
  now_ = target;
}

void RealHost::KeysFor(KeyUse use) {
  keyUse_ = use;
  keySource_.KeysFor(use);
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
  // A key that woke a wait which a stop held up: the wait simply lasted that long (the polls a
  // player who waited as long would have made), up to the event it waited for at most.
  return PollBoundaryAtOrAfter(start, until);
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
  if (pauseDue_) {
    pauseDue_ = false;
    if (!keys.Holds(kKeyEsc)) keys.Push(kKeyEsc);  // one pause, whoever else asked for it
  }
  if (journal_ && !taken_.empty()) journal_->KeysTaken(now_, taken_);
  taken_.clear();
}

}  // namespace dos
