#include "platform/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/keyboard/key_buffer.h"
#include "platform/keyboard/key_source.h"
#include "platform/screen/text_screen.h"
#include "platform/web/web_display.h"

namespace dos {
namespace {

// The page must get the event loop back this often, even when the game is behind its clock:
// otherwise nothing is drawn and no key comes in.
constexpr double kLongestBusyMs = 12.0;
// A wait for a key with no event due still wakes now and then; nothing depends on it.
constexpr double kLongestKeyWaitMs = 1000.0;

double PageMs() { return std::chrono::duration<double, std::milli>(PageTime()).count(); }

}  // namespace

WebHost::WebHost(TextScreen& screen, WebDisplay& display, KeySource& keys)
    : screen_(screen), display_(display), keys_(keys), originMs_(PageMs()), lastYieldMs_(originMs_) {}

Cycles WebHost::Wall() const {
  const double elapsed = PageMs() - originMs_;
  if (elapsed <= 0) return 0;
  return static_cast<Cycles>(elapsed * kTimerClockHz / 1000.0);
}

void WebHost::Sleep(Cycles target) {
  for (;;) {
    const Cycles wall = Wall();
    if (wall >= target) break;
    const double ms = static_cast<double>(target - wall) * 1000.0 / kTimerClockHz;
    emscripten_sleep(static_cast<unsigned>(std::ceil(ms)));
    lastYieldMs_ = PageMs();
    display_.Refresh();
  }
  if (PageMs() - lastYieldMs_ >= kLongestBusyMs) {
    emscripten_sleep(0);
    lastYieldMs_ = PageMs();
  }
}

void WebHost::WaitUntil(Cycles until) {
  if (until <= now_) return;
  display_.Present(screen_);
  Sleep(until);
  const Cycles wall = Wall();
  now_ = wall > until + kFramePeriodCycles && until > noJumpUntil_ ? wall : until;
}

Cycles WebHost::AwaitKey(Cycles start, Cycles limit) {
  display_.Present(screen_);
  Cycles until = limit;
  for (;;) {
    const Cycles wall = Wall();
    if (wall >= limit) break;
    const double ms = std::min(static_cast<double>(limit - wall) * 1000.0 / kTimerClockHz, kLongestKeyWaitMs);
    const bool input = keys_.WaitForInput(std::chrono::nanoseconds(static_cast<long long>(std::ceil(ms * 1e6))));
    lastYieldMs_ = PageMs();
    if (input) {
      until = std::min(std::max(Wall(), start), limit);
      break;
    }
  }
  // The page's clock is at (or just past) the end: the waits up to it are no jump.
  const Cycles end = PollBoundaryAtOrAfter(start, until);
  noJumpUntil_ = end;
  return end;
}

void WebHost::TakeKeys(KeyBuffer& keys) { keys_.Pump(keys); }

void WebHost::KeysFor(KeyUse use) {
  keyUse_ = use;
  keys_.KeysFor(use);
}

std::uint32_t WebHost::TimeOfDaySeed() {
  if (seed_) return *seed_;
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

}  // namespace dos
