#include "launcher/switchable_display.h"

#include <thread>

namespace zv::launcher {

SwitchableDisplay::SwitchableDisplay() : display_(dos::OpenDisplay()) {}

void SwitchableDisplay::Present(const dos::TextScreen& screen) {
  if (display_) display_->Present(screen);
}

void SwitchableDisplay::Pump(dos::KeyBuffer& keys) {
  if (display_) display_->Pump(keys);
}

bool SwitchableDisplay::WaitForInput(std::chrono::nanoseconds timeout) {
  if (display_) return display_->WaitForInput(timeout);
  std::this_thread::sleep_for(timeout);
  return false;
}

void SwitchableDisplay::PutAway() { display_.reset(); }

void SwitchableDisplay::TakeUp() {
  if (!display_) display_ = dos::OpenDisplay();
}

}  // namespace zv::launcher
