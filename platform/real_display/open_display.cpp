// The display the programs run on: the launcher's window when it lends it, the terminal they
// were started in, or a window of their own (ZORB_DISPLAY, or no terminal but a desktop).
#include <unistd.h>

#include "platform/display.h"
#include "platform/terminal/terminal_display.h"
#include "platform/window/display_choice.h"

namespace dos {

std::unique_ptr<Display> OpenDisplay() {
  if (std::unique_ptr<Display> lent = OpenLentWindow()) return lent;
  if (ChooseDisplay() == DisplayKind::Window) return OpenWindowDisplay();
  return std::make_unique<TerminalDisplay>(STDIN_FILENO, STDOUT_FILENO);
}

}  // namespace dos
