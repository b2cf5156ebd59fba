#pragma once
// Which display a program shows itself on: ZORB_DISPLAY=window or terminal; without it, the
// terminal when the program runs in one, the window when there is none but a desktop to open
// it on.
#include <memory>

#include "platform/display.h"

namespace dos {

enum class DisplayKind { Terminal, Window };

// `setting` is ZORB_DISPLAY (null or empty when unset). Throws DisplayError for another value.
DisplayKind ChooseDisplay(const char* setting, bool inTerminal, bool hasDesktop);
// The same, from this program's environment and standard streams.
DisplayKind ChooseDisplay();

// The window, with the console font (ZORB_FONT or the system's). Throws DisplayError.
std::unique_ptr<Display> OpenWindowDisplay();
// The launcher's window, lent to this program (ZORB_WINDOW_FD, lent_window.h), or nothing
// when none was. Throws DisplayError.
std::unique_ptr<Display> OpenLentWindow();

// For the runners: windows opened from now on are played in. Losing the keyboard pauses as
// Esc does, and a gamepad's buttons are the keys of play (elsewhere they work the menus).
void PlayInWindows();

}  // namespace dos
