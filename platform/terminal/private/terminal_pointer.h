#pragma once
// The mouse in a terminal that reports it (curses' mouse), while a program draws
// (drawing_keys.h): the left button's press, its drags from cell to cell and its release, as
// pointer keys at the game's screen cells. Reported only while drawing, so a level played in
// the terminal gets nothing from the mouse, and the terminal's own selection works as before.
#include <string>
#include <vector>

namespace dos::terminal {

class TerminalPointer {
 public:
  // Asks curses for the mouse while drawing is on, and gives it up when it goes off. Returns
  // what to send the terminal besides: xterm's report of moves with a button held, which
  // curses does not ask for (and its end).
  std::string Follow();
  // The terminal was given back (and taken up again): the mouse is asked for afresh. Returns
  // what to send before giving it back.
  std::string Forget();
  // The pointer keys of the mouse event curses has waiting (after KEY_MOUSE), the game's
  // screen standing `top` rows and `left` columns into the terminal.
  void Take(int top, int left, std::vector<std::string>& keys);
  // What turns every mouse report off, for a crash to send while the mouse is asked for
  // (nothing otherwise): a terminal left reporting clicks is no use to the shell.
  std::string CrashOff() const;

 private:
  bool on_ = false;
  bool moves_ = false;  // the terminal reports moves with the button held
  bool held_ = false;
  int lastCol_ = 0;
  int lastRow_ = 0;
};

}  // namespace dos::terminal
