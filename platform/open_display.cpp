// The display the programs run on: the terminal they were started in, or a window
// (ZORB_DISPLAY, or no terminal but a desktop).
#include <unistd.h>

#include "platform/display.h"
#include "platform/terminal/terminal_display.h"
#include "platform/window/display_choice.h"

namespace dos {

std::unique_ptr<Display> OpenDisplay() {
  if (ChooseDisplay() == DisplayKind::Window) return OpenWindowDisplay();
  return std::make_unique<TerminalDisplay>(STDIN_FILENO, STDOUT_FILENO);
}

}  // namespace dos
