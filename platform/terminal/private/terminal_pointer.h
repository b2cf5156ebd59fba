#pragma once
// The mouse in a terminal that reports it (curses' mouse), while a program draws
// (drawing_keys.h): the left button's press, its drags from cell to cell and its release, as
// pointer keys at the game's screen cells. Reported only while drawing, so a level played in
// the terminal gets nothing from the mouse, and the terminal's own selection works as before.
#include <optional>
#include <string>

namespace dos::terminal {

class TerminalPointer {
 public:
  // Asks curses for the mouse while drawing is on, and gives it up when it goes off.
  void Follow();
  // The pointer key of the mouse event curses has waiting (after KEY_MOUSE), the game's screen
  // standing `top` rows and `left` columns into the terminal; nothing for an event of no use.
  std::optional<std::string> Take(int top, int left);

 private:
  bool on_ = false;
  bool held_ = false;
  int lastCol_ = 0;
  int lastRow_ = 0;
};

}  // namespace dos::terminal
