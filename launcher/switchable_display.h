#pragma once
// The launcher's display, which it hands back to the terminal while a runner or a utility
// has the screen, and takes up again afterwards; a window is lent to them instead, so that
// there is one window from the launcher's start to its end. Shows and reads nothing while
// put away.
// The terminal's mode from the launcher's own start is what each program is handed and what
// is left when the launcher ends, whatever a program that died (kill -9, a crash) left.
#include <memory>

#include "launcher/launcher.h"
#include "platform/display.h"
#include "platform/terminal/terminal_mode.h"

namespace zv::launcher {

class SwitchableDisplay : public dos::Display, public ScreenHandover {
 public:
  SwitchableDisplay();  // opens the display (throws dos::DisplayError)
  ~SwitchableDisplay() override;
  void Present(const dos::TextScreen& screen) override;
  void Pump(dos::KeyBuffer& keys) override;
  bool WaitForInput(std::chrono::nanoseconds timeout) override;

  void PutAway() override;  // the terminal is given back whole, as when the program ends
  bool ReadyForProgram() override;
  // Opened again (throws dos::DisplayError). Back from a program on the terminal, the
  // launcher's display takes a terminal made too small all the same (it asks for room, and
  // the menus still take their keys); come from the window, it waits for room, and Esc there
  // throws, so that the caller goes back to the window.
  void TakeUp() override;
  DisplayPlaces Places() const override;
  // A window is lent to the programs that would open one, and stays open meanwhile.
  std::function<void(int channel)> Lend() override;
  std::string WindowState() const override;
  bool ShowsPalettes() const override;

 private:
  dos::SavedTerminalMode startMode_;  // taken before the display first changes it
  std::unique_ptr<dos::Display> display_;
  bool onTerminal_ = false;         // the display last taken up is the terminal
  bool startedOnTerminal_ = false;  // what "as started" shows the game on
};

}  // namespace zv::launcher
