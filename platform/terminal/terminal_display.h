#pragma once
// The DOS screen and keyboard in a terminal, through ncursesw: the 80x25 model shown in the
// terminal's middle (CP437 glyphs as Unicode, VGA colours mapped to the terminal's), the keys
// read back in INKEY$ form. Construction takes the terminal over; destruction, on every way
// out, gives it back with the program's last screen still readable (unless ZORB_LAST_SCREEN
// says otherwise).
#include <chrono>
#include <memory>
#include <string>

#include "platform/display.h"

namespace dos {


// A terminal smaller than the game's 80x25 shows two lines instead of the game: its size
// against the game's, and this advice.
struct WhileTooSmall {
  bool opens = false;  // a terminal already too small is taken over all the same
  std::string advice = "make it larger to go on";
};

class TerminalDisplay : public Display {
 public:
  // The terminal on `inputFd` and `outputFd` (both the same tty in a program), described by
  // terminfo entry `termType` ($TERM when empty). Throws DisplayError (status 2) when these are
  // not a terminal, when it is smaller than 80x25 (unless `tooSmall.opens`), or when its type
  // is unknown; nothing has been read or written then.
  explicit TerminalDisplay(int inputFd = 0, int outputFd = 1, std::string termType = {}, WhileTooSmall tooSmall = {});
  ~TerminalDisplay() override;
  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;

  // In a larger terminal the game's screen stands in its middle. While the terminal is too
  // small, nothing of the game is drawn: two lines ask for more room, and the whole screen is
  // drawn again once there is.
  void Present(const TextScreen& screen) override;
  // Both throw RunStopped{128 + signal} once Ctrl+C, SIGTERM, SIGHUP or SIGQUIT has come, or
  // the terminal has gone away: the program then unwinds without writing anything. Ctrl+Z (or
  // SIGTSTP) gives the terminal back and suspends the program's job; continued, the program
  // takes the terminal up again. While keys are read for play, that, and the terminal made
  // too small, each put Esc among the keys: play stops in its pause dialog.
  void Pump(KeyBuffer& keys) override;
  bool WaitForInput(std::chrono::nanoseconds timeout) override;
  void KeysFor(KeyUse use) override;
  // On the row below the game's screen (or above it), in a terminal taller than 25 rows.
  bool ShowAside(std::string_view cp437) override;
  // Whether the terminal holds the game's 80x25 screen now (as of the last key read).
  bool Fits() const;
  // Whether this terminal shows the player's palette (ZORB_PALETTE); otherwise its own applies.
  bool TakesPalettes() const;

 private:
  struct Session;  // the curses side, kept out of this header (curses.h defines many macros)
  std::unique_ptr<Session> session_;
};

}  // namespace dos
