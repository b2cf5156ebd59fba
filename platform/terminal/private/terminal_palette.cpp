#include "platform/terminal/private/terminal_palette.h"

#include "platform/terminal/private/terminfo_strings.h"
#include "platform/terminal/private/vga_colors.h"

namespace dos::terminal {
namespace {

// terminfo's colour values go 0 to 1000; rounded up so that the terminal's own rounding down
// (xterm's initc multiplies by 255 and divides by 1000) gives the byte back exactly.
int Thousandths(std::uint32_t byte) { return static_cast<int>((byte * 1000 + 254) / 255); }

// The terminal's colour number of VGA colour `vga`: the dark eight in ANSI order, the bright
// eight after them (as the sixteen-colour cells and the bold of eight-colour ones show them).
int AnsiOf(int vga) { return kAnsiOfVga[static_cast<std::size_t>(vga & 7)] + (vga >= 8 ? 8 : 0); }

}  // namespace

TerminalPalette::TerminalPalette()
    : takes_(HasFlag("ccc") && !Capability("initc").empty() && !Capability("oc").empty()),
      setColour_(Capability("initc")),
      giveBack_(Capability("oc")) {}

std::string TerminalPalette::Show(const NamedPalette& palette) {
  if (!takes_ || shown_ == &palette) return {};
  shown_ = &palette;
  if (&palette == &VgaPalette()) return GiveBack();
  std::string bytes;
  for (int vga = 0; vga < 16; ++vga) {
    const std::uint32_t rgb = palette.colours[static_cast<std::size_t>(vga)];
    bytes += WithParameters(setColour_, AnsiOf(vga), Thousandths(rgb >> 16), Thousandths((rgb >> 8) & 0xFF),
                            Thousandths(rgb & 0xFF));
  }
  changed_ = true;
  return bytes;
}

std::string TerminalPalette::GiveBack() {
  if (!changed_) return {};
  changed_ = false;
  return giveBack_;
}

}  // namespace dos::terminal
