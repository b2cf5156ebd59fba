#include "launcher/switchable_display.h"

#include <unistd.h>

#include <thread>

#include "platform/terminal/terminal_size.h"
#include "platform/window/display_choice.h"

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

namespace {

bool TerminalChosen() {
  try {
    return dos::ChooseDisplay() == dos::DisplayKind::Terminal;
  } catch (const dos::DisplayError&) {
    return false;  // the program started next says what is wrong with the choice
  }
}

}  // namespace

void SwitchableDisplay::PutAway() {
  display_.reset();
  startMode_.Restore();
  // A program started on a terminal made smaller at the menu would refuse it, and the game
  // in progress would end: it waits for the terminal to grow instead.
  if (TerminalChosen()) dos::WaitUntilTerminalFits(STDOUT_FILENO);
}

void SwitchableDisplay::TakeUp() {
  if (display_) return;
  // The display keeps the mode it finds to give back at the end: let that be the start's.
  startMode_.Restore();
  for (;;) {
    const bool terminal = TerminalChosen();
    // Made smaller while a program had it: the game in progress waits for it to grow again.
    if (terminal) dos::WaitUntilTerminalFits(STDOUT_FILENO);
    try {
      display_ = dos::OpenDisplay();
      return;
    } catch (const dos::DisplayError&) {
      if (!terminal || dos::TerminalTooSmall(STDOUT_FILENO).empty()) throw;  // shrunk again meanwhile: wait
    }
  }
}

}  // namespace zv::launcher
