#pragma once
// The 16 colours the pictures of the screen are drawn in: the VGA card's own, or one made for
// a player who tells some of them apart badly (an assist). Each is a table in attribute order
// (1 blue, 2 green, 3 cyan, 4 red, ...); palettes.cpp gives where each colour comes from. The
// screen model keeps its colour numbers: only the window's and the page's pictures, the
// window's F12 pictures and a terminal that takes palette changes show another palette.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace dos {

// 0xRRGGBB for each of the 16 colour numbers.
using Palette = std::array<std::uint32_t, 16>;

struct NamedPalette {
  const char* name;   // as ZORB_PALETTE and Launcher.CFG name it: "vga", "deuteranopia", ...
  const char* label;  // as Options shows it: "VGA", "Deuteranopia", ...
  Palette colours;
};

// Every palette, VGA first.
std::span<const NamedPalette> Palettes();
const NamedPalette& VgaPalette();
// The palette `name` names; throws std::invalid_argument naming the variable and the names.
const NamedPalette& PaletteNamed(std::string_view name);
// ZORB_PALETTE's palette, VGA when it is unset or empty; throws as PaletteNamed.
const NamedPalette& PaletteFromEnvironment();
// The palette this program's pictures are drawn in: the one ShowPalette gave, else
// ZORB_PALETTE's, VGA for a name it does not know (the pictures drawn by a program that has
// already refused a bad one, or whose launcher writes only good ones).
const NamedPalette& ShownPalette();
// The pictures drawn in `palette` from now on, whatever the environment says: the launcher's
// own screen as Options chose (the programs it starts are handed theirs in ZORB_PALETTE).
void ShowPalette(const NamedPalette& palette);

}  // namespace dos
