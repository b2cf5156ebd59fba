#include "launcher/switchable_display.h"

#include <thread>

namespace zv::launcher {

SwitchableDisplay::SwitchableDisplay() : display_(dos::OpenDisplay()) {}

SwitchableDisplay::~SwitchableDisplay() {
  display_.reset();
  startMode_.Restore();
}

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

void SwitchableDisplay::PutAway() {
  display_.reset();
  startMode_.Restore();
}

void SwitchableDisplay::TakeUp() {
  if (display_) return;
  // The display keeps the mode it finds to give back at the end: let that be the start's.
  startMode_.Restore();
  display_ = dos::OpenDisplay();
}

}  // namespace zv::launcher
