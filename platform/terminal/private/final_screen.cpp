#include "platform/terminal/private/final_screen.h"

#include "platform/screen/cp437.h"

namespace dos::terminal {
namespace {

constexpr std::uint8_t kPlainAttribute = 0x07;

bool BlankGlyph(std::uint8_t ch) { return ch == ' ' || ch == 0x00 || ch == 0xFF; }

// Only glyphs count: a screen cleared to a colour would otherwise bring 25 rows of colour
// into the terminal and push the text itself out of sight.
bool ShowsNothing(const ScreenCell& cell) { return BlankGlyph(cell.ch); }

const ScreenCell& CellAt(const ScreenCells& cells, int row, int col) { return cells[CellIndex(row, col)]; }

int LastShownCol(const ScreenCells& cells, int row) {
  for (int col = kScreenCols; col >= 1; --col) {
    if (!ShowsNothing(CellAt(cells, row, col))) return col;
  }
  return 0;
}

// SGR sequence for one attribute, starting from the plain colours.
std::string Sgr(std::uint8_t attribute, ColorDepth depth) {
  if (attribute == kPlainAttribute || depth == ColorDepth::None) return "\x1b[0m";
  const CellLook look = LookOf(attribute, depth);
  std::string sgr = "\x1b[0";
  if (look.bold) sgr += ";1";
  if (look.blink) sgr += ";5";
  sgr += look.foreground < 8 ? ";3" + std::to_string(look.foreground) : ";9" + std::to_string(look.foreground - 8);
  sgr += ";4" + std::to_string(look.background);
  return sgr + "m";
}

}  // namespace

std::string FinalScreenText(const ScreenCells& cells, ColorDepth depth) {
  int first = 0;
  int last = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    if (LastShownCol(cells, row) == 0) continue;
    if (first == 0) first = row;
    last = row;
  }
  std::string text;
  if (first == 0) return text;
  for (int row = first; row <= last; ++row) {
    int current = -1;
    const int end = LastShownCol(cells, row);
    for (int col = 1; col <= end; ++col) {
      const ScreenCell& cell = CellAt(cells, row, col);
      if (cell.attr != current) {
        current = cell.attr;
        text += Sgr(cell.attr, depth);
      }
      AppendUtf8(text, BlankGlyph(cell.ch) ? U' ' : Cp437ToUnicode(cell.ch));
    }
    if (current != -1 && current != kPlainAttribute) text += "\x1b[0m";
    text += "\r\n";
  }
  return text;
}

}  // namespace dos::terminal
