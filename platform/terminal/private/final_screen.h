#pragma once
// What a program left on the screen, written again into the terminal's own screen once the
// game's screen is gone, so its last words stay readable below the command that started it,
// as they would on DOS.
#include <array>
#include <string>

#include "platform/screen/text_screen.h"
#include "platform/terminal/private/vga_colors.h"

namespace dos::terminal {

using ScreenCells = std::array<ScreenCell, kScreenRows * kScreenCols>;

// The index of screen cell (row, col), both counted from 1.
constexpr std::size_t CellIndex(int row, int col) { return static_cast<std::size_t>((row - 1) * kScreenCols + (col - 1)); }

// The rows from the first to the last that hold any glyph, each without its trailing blanks
// (whatever their colour), ending in CR LF. Light grey on black is written in the terminal's plain colours; any other
// colour pair is spelled out, black background included, so the text stays readable on a
// light terminal too. Empty when the screen shows nothing.
std::string FinalScreenText(const ScreenCells& cells, ColorDepth depth);

}  // namespace dos::terminal
