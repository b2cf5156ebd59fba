/*
 * Turns one VGA attribute byte into terminal colours, with flags for what the given depth cannot
 * show as a colour.
 */
#include "platform/terminal/private/vga_colors.h"

namespace dos::terminal {

CellLook LookOf(std::uint8_t attribute, ColorDepth depth) {
  const int vgaForeground = attribute & 0x0F;
  // Bit 7 is blink, so 0x9E gives background 1 (ANSI 4) and, with sixteen colours, foreground 3 +
  // 8 = 11.
  const int vgaBackground = (attribute >> 4) & 0x07;
  const bool bright = (vgaForeground & 8) != 0;
  CellLook look;
  look.blink = (attribute & 0x80) != 0;
  look.background = kAnsiOfVga[vgaBackground];
  look.foreground = kAnsiOfVga[vgaForeground & 7];
  switch (depth) {
    case ColorDepth::Sixteen:
      if (bright) look.foreground = static_cast<short>(look.foreground + 8);
      break;
    case ColorDepth::Eight:
      look.bold = bright;
      break;
    case ColorDepth::None:
      look.bold = bright;
      look.reverse = vgaBackground != 0;
      break;
  }
  return look;
}

}  // namespace dos::terminal
