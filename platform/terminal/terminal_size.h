#pragma once
// The terminal's size against the game's 80x25 screen, for a program that takes the terminal
// up again later (the launcher after each runner): made smaller meanwhile, it is asked to be
// made larger again instead of ending the game in progress.
#include <string>

namespace dos {

struct TerminalSize {
  int cols = 0;
  int rows = 0;
};
// The size of the terminal on `fd`, as it says now; 0x0 when it is none or does not know it.
TerminalSize TerminalSizeOf(int fd);

// "79x24": the size of the terminal on `fd`; empty when it is none or does not know its size.
std::string TerminalSizeText(int fd);

// "the terminal is 79x24; the game needs at least 80x25" while the terminal on `fd` is
// smaller than the game's screen; empty when it is large enough, or does not know its size.
std::string TerminalTooSmall(int fd);

// While the terminal is too small, shows so on it and waits for it to grow: true once it
// holds the game's screen (at once when it does already), false when the player pressed Esc
// to go back instead. Ctrl+C (or SIGTERM, SIGHUP) throws RunStopped, as in play. Throws
// DisplayError when these are not a terminal.
bool WaitUntilTerminalFits(int inputFd, int outputFd);

}  // namespace dos
