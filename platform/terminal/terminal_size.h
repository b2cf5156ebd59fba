#pragma once
// The terminal's size against the game's 80x25 screen, for a program that takes the terminal
// up again later (the launcher after each runner): made smaller meanwhile, it is asked to be
// made larger again instead of ending the game in progress.
#include <string>

namespace dos {

// "the terminal is 79x24; the game needs at least 80x25" while the terminal on `fd` is
// smaller than the game's screen; empty when it is large enough, or does not know its size.
std::string TerminalTooSmall(int fd);

// Writes a one-line request on the terminal to make it larger, and waits until it is (or is
// no terminal any more). Returns at once when it fits.
void WaitUntilTerminalFits(int fd);

}  // namespace dos
