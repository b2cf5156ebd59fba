#pragma once
// The bytes that bring a terminal from what it shows to the next screen: for each changed
// cell its glyph, a cursor move only where the cell does not follow the last one, and one
// colour sequence only where the colour differs from the last one sent. Curses would add an
// attribute reset after every refresh and send the two colours as two sequences; the game
// changes a few cells a frame, so those would make up most of what goes down the line.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen/text_screen.h"
#include "platform/terminal/private/vga_colors.h"

namespace dos::terminal {

// The terminal's own sequences (from terminfo), worked out once. An empty string: the
// terminal has no such sequence.
struct Sequences {
  int top = 0;   // the terminal's rows and columns above and left of the game's screen
  int left = 0;
  std::vector<std::string> cursorTo;  // [(row - 1) * kScreenCols + col - 1]: CUP to where that cell is shown
  std::vector<std::string> right;     // [n]: the cursor n columns right (n from 1 to 79)
  std::array<std::string, 16> foreground;
  std::array<std::string, 8> background;
  std::string plain;  // sgr0: all attributes off, the terminal's default colours
  std::string bold;
  std::string blink;
  std::string reverse;
  // The bottom-right cell scrolls the screen when written: only with autowrap off around it
  // (or not at all when the terminal cannot turn autowrap off).
  bool lastCellScrolls = false;
  std::string autowrapOff;
  std::string autowrapOn;
};

// The sequences of the terminal curses has set up (after newterm); `lines` and `cols` its size.
// In a larger terminal the game's 80x25 cells stand in its middle.
Sequences SequencesFromTerminfo(ColorDepth depth, int lines, int cols);

class CellStream {
 public:
  CellStream(Sequences sequences, ColorDepth depth) : seq_(std::move(sequences)), depth_(depth) {}

  // Adds what shows `cell` at (row, col), both counted from 1, given that the terminal shows
  // `shown` everywhere else (a short gap on the row may be bridged by writing its cells again).
  void Put(int row, int col, const ScreenCell& cell, const std::array<ScreenCell, kScreenRows * kScreenCols>& shown);
  // The bytes added since the last Take, handed over.
  std::string Take();
  // Attributes off (the terminal's plain colours), to leave the terminal as found or before
  // someone else writes to it; the cursor and colours are unknown afterwards.
  void Plain();
  // Someone else has written to the terminal: its cursor and attributes are unknown.
  void Forget();
  const Sequences& sequences() const { return seq_; }

 private:
  struct Look {
    CellLook look;
    bool known = false;
  };
  void MoveTo(int row, int col, const std::array<ScreenCell, kScreenRows * kScreenCols>& shown);
  void SetLook(const CellLook& look);
  void Glyph(int row, int col, std::uint8_t ch);
  void Sgr(const std::string& sequence);
  void FlushSgr();

  Sequences seq_;
  ColorDepth depth_;
  std::string out_;
  int row_ = 0;  // where the cursor is; 0: not known
  int col_ = 0;
  Look current_;
  std::string pendingSgr_;  // parameters of CSI ... m sequences waiting to be sent as one
  bool sgrPending_ = false;
};

}  // namespace dos::terminal
