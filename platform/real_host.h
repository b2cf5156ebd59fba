#pragma once
// The real machine's time: the steady clock, counted in PC timer cycles from the start.
// Waits show the screen through the presenter and sleep on the key source.
#include <chrono>

#include "platform/host.h"
#include "platform/keyboard/key_source.h"
#include "platform/screen/presenter.h"

namespace dos {

class KeyBuffer;
class TextScreen;

class RealHost : public Host {
 public:
  RealHost(TextScreen& screen, KeyBuffer& keys, Presenter& presenter, KeySource& keySource);

  Cycles Now() override;
  void WaitUntil(Cycles until) override;
  void PumpKeys() override;
  std::uint32_t TimeOfDaySeed() override;

 private:
  TextScreen& screen_;
  KeyBuffer& keys_;
  Presenter& presenter_;
  KeySource& keySource_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace dos
