#pragma once
// VGA text attributes in terminal terms. The VGA numbers colours blue-green-red from bit 0
// (1 blue, 4 red); the terminal's colour numbers go the ANSI way, red-green-blue (1 red, 4 blue).
#include <array>
#include <cstdint>

namespace dos::terminal {

// How many colours the terminal can show: none, the eight ANSI ones (bright as bold), or sixteen.
enum class ColorDepth { None, Eight, Sixteen };

// The terminal colour number (0-7) of VGA colours 0-7.
constexpr std::array<short, 8> kAnsiOfVga = {
    0,  // black
    4,  // blue
    2,  // green
    6,  // cyan
    1,  // red
    5,  // magenta
    3,  // brown: the terminal's yellow, dark
    7,  // light grey
};

// One cell's look on the terminal: colour numbers there, and the attributes it needs.
struct CellLook {
  short foreground = 7;  // 0-15 with sixteen colours, 0-7 otherwise
  short background = 0;  // 0-7
  bool bold = false;     // the bright half through eight colours (or none)
  bool blink = false;    // attribute bit 7
  bool reverse = false;  // no colours at all: a coloured background shows reversed
  bool operator==(const CellLook&) const = default;
};

CellLook LookOf(std::uint8_t attribute, ColorDepth depth);

}  // namespace dos::terminal
