#pragma once
// The machine's time in a web page, kept as the desktop keeps it: it moves only through waits,
// and a wait ends with it exactly at its target once the page's clock has got there. A wait
// sleeps in the browser's event loop (emscripten_sleep: the page draws, plays and takes keys
// meanwhile); the keys that came during it go into the buffer at its end. Only when the page's
// clock is more than a frame ahead (the machine was overloaded) does the time jump to it. The
// page's clock stands still while the tab is hidden, so no time passes for the game then.
#include <cstdint>
#include <optional>

#include "platform/host.h"

namespace dos {

class KeyBuffer;
class TextScreen;
class WebDisplay;

class WebHost : public Host {
 public:
  WebHost(TextScreen& screen, KeyBuffer& keys, WebDisplay& display);

  Cycles Now() override { return now_; }
  void WaitUntil(Cycles until) override;
  void PumpKeys() override;
  std::uint32_t TimeOfDaySeed() override;
  // RANDOMIZE TIMER gets this seed instead of the time of day (a key script's replay).
  void UseSeed(std::uint32_t seed) { seed_ = seed; }

  // The page's clock in cycles since this machine's time 0.
  Cycles Wall() const;

 private:
  void Sleep(Cycles target);

  TextScreen& screen_;
  KeyBuffer& keys_;
  WebDisplay& display_;
  double originMs_;
  double lastYieldMs_;
  Cycles now_ = 0;
  std::optional<std::uint32_t> seed_;
};

}  // namespace dos
