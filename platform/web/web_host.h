#pragma once
// The machine's time in a web page, kept as the desktop keeps it: it moves only through waits,
// and a wait ends with it exactly at its target once the page's clock has got there. A wait
// sleeps in the browser's event loop (emscripten_sleep: the page draws, plays and takes keys
// meanwhile); the keys that came during it go into the buffer at its end. A poll that found no
// key sleeps until a key event comes or an event is due, not poll by poll. Only when the page's
// clock is more than a frame ahead (the machine was overloaded) does the time jump to it. The
// page's clock stands still while the tab is hidden, so no time passes for the game then.
#include <cstdint>
#include <optional>

#include "platform/host.h"

namespace dos {

class KeyBuffer;
class KeySource;
class TextScreen;
class WebDisplay;

class WebHost : public Host {
 public:
  // The keys come from `keys`: the display itself, or the player's bindings in front of it.
  WebHost(TextScreen& screen, WebDisplay& display, KeySource& keys);

  Cycles Now() override { return now_; }
  void WaitUntil(Cycles until) override;
  Cycles AwaitKey(Cycles start, Cycles limit) override;
  void TakeKeys(KeyBuffer& keys) override;
  void KeysFor(KeyUse use) override;
  // What the keys were last read for (the page maps a gamepad's buttons by it).
  KeyUse keyUse() const { return keyUse_; }
  std::uint32_t TimeOfDaySeed() override;
  // RANDOMIZE TIMER gets this seed instead of the time of day (a key script's replay).
  void UseSeed(std::uint32_t seed) { seed_ = seed; }

  // The page's clock in cycles since this machine's time 0.
  Cycles Wall() const;

 private:
  void Sleep(Cycles target);

  TextScreen& screen_;
  WebDisplay& display_;
  KeySource& keys_;
  double originMs_;
  double lastYieldMs_;
  Cycles now_ = 0;
  KeyUse keyUse_ = KeyUse::Menus;
  Cycles noJumpUntil_ = 0;  // the end of a wait for a key, already reached on the page's clock
  std::optional<std::uint32_t> seed_;
};

}  // namespace dos
