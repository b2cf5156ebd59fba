// The display the programs run on: the terminal they were started in.
#include <unistd.h>

#include "platform/display.h"
#include "platform/terminal/terminal_display.h"

namespace dos {

std::unique_ptr<Display> OpenDisplay() { return std::make_unique<TerminalDisplay>(STDIN_FILENO, STDOUT_FILENO); }

}  // namespace dos
