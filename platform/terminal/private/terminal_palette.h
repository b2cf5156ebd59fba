#pragma once
// The player's palette (palettes.h) on a terminal that takes palette changes: terminfo's
// "ccc" with "initc" to set a colour (OSC 4 on xterm and its kin, ESC ] P on the Linux
// console) and "oc" to give the terminal its own colours back (OSC 104, ESC ] R). A terminal
// without them keeps its own palette. The VGA palette is the terminal's own, untouched; the
// others are set colour by colour, and given back at every way out (the display's end, a
// suspend, a crash through the prepared reset).
#include <string>

#include "platform/vga/palettes.h"

namespace dos::terminal {

class TerminalPalette {
 public:
  TerminalPalette();  // from the terminal curses has set up

  // Whether the terminal can show a palette of the game's.
  bool Takes() const { return takes_; }
  // The bytes that show `palette` from now on: nothing when it shows already or the terminal
  // cannot; the terminal's own colours for VGA.
  std::string Show(const NamedPalette& palette);
  // The bytes that give the terminal its own colours back: nothing when they were never changed.
  std::string GiveBack();
  // What GiveBack would write now, kept for a crash.
  std::string GiveBackBytes() const { return changed_ ? giveBack_ : std::string(); }
  // The next Show sends the palette again (the terminal was given back meanwhile).
  void Forget() { shown_ = nullptr; }

 private:
  bool takes_ = false;
  std::string setColour_;  // initc
  std::string giveBack_;   // oc
  const NamedPalette* shown_ = nullptr;
  bool changed_ = false;  // the terminal shows colours of ours
};

}  // namespace dos::terminal
