#pragma once
// The DOS screen and keyboard in a terminal, through ncursesw: the 80x25 model shown in the
// top-left corner (CP437 glyphs as Unicode, VGA colours mapped to the terminal's), the keys
// read back in INKEY$ form. Construction takes the terminal over; destruction, on every way
// out, gives it back with the program's last screen still readable (unless ZORB_LAST_SCREEN
// says otherwise).
#include <chrono>
#include <memory>
#include <string>

#include "platform/display.h"

namespace dos {

// Set to "none", the display leaves nothing in the terminal's own screen as it ends: the
// launcher keeps the shell's screen as it found it, for itself and for the programs it starts.
inline constexpr char kLastScreenVariable[] = "ZORB_LAST_SCREEN";

class TerminalDisplay : public Display {
 public:
  // The terminal on `inputFd` and `outputFd` (both the same tty in a program), described by
  // terminfo entry `termType` ($TERM when empty). Throws DisplayError (status 2) when these are
  // not a terminal, when it is smaller than 80x25, or when its type is unknown; nothing has
  // been read or written then.
  explicit TerminalDisplay(int inputFd = 0, int outputFd = 1, std::string termType = {});
  ~TerminalDisplay() override;
  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;

  void Present(const TextScreen& screen) override;
  // Both throw RunStopped{128 + signal} once Ctrl+C, SIGTERM, SIGHUP or SIGQUIT has come, or
  // the terminal has gone away: the program then unwinds without writing anything.
  void Pump(KeyBuffer& keys) override;
  bool WaitForInput(std::chrono::nanoseconds timeout) override;

 private:
  struct Session;  // the curses side, kept out of this header (curses.h defines many macros)
  std::unique_ptr<Session> session_;
};

}  // namespace dos
