#include "platform/real_host.h"

#include <ctime>

#include "platform/keyboard/key_buffer.h"
#include "platform/screen/text_screen.h"

namespace dos {

RealHost::RealHost(TextScreen& screen, KeyBuffer& keys, Presenter& presenter, KeySource& keySource)
    : screen_(screen), keys_(keys), presenter_(presenter), keySource_(keySource), start_(std::chrono::steady_clock::now()) {}

Cycles RealHost::Now() {
  auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start_);
  return static_cast<Cycles>(static_cast<unsigned __int128>(elapsed.count()) * kTimerClockHz / 1'000'000'000);
}

void RealHost::WaitUntil(Cycles until) {
  presenter_.Present(screen_);
  for (Cycles now = Now(); now < until; now = Now()) {
    auto remaining = std::chrono::nanoseconds(static_cast<long long>(
        static_cast<unsigned __int128>(until - now) * 1'000'000'000 / kTimerClockHz));
    if (keySource_.WaitForInput(remaining)) keySource_.Pump(keys_);
  }
}

void RealHost::PumpKeys() { keySource_.Pump(keys_); }

std::uint32_t RealHost::TimeOfDaySeed() {
  // RANDOMIZE TIMER: seconds since midnight, with the sub-second part mixed in.
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

}  // namespace dos
