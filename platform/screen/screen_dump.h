#pragma once
// The screen dump: 25 lines of UTF-8 text, a line "--", then 25 lines of 160 hex digits, one
// attribute byte per cell. Golden tests and the simulator's snapshots use it.
#include <string>

#include "platform/screen/text_screen.h"

namespace dos {

std::string ScreenDump(const TextScreen& screen);
// Just the text half: 25 lines of 80 characters.
std::string ScreenText(const TextScreen& screen);
// One row's text, as UTF-8.
std::string RowText(const TextScreen& screen, int row);

}  // namespace dos
