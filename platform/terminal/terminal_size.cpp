#include "platform/terminal/terminal_size.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>

#include "platform/keyboard/key_buffer.h"
#include "platform/screen/text_screen.h"
#include "platform/terminal/terminal_display.h"

namespace dos {
namespace {

// A resize is noticed this soon, also where no signal says so; the wait costs nothing meanwhile.
constexpr std::chrono::milliseconds kSizeCheckPeriod{100};

}  // namespace

TerminalSize TerminalSizeOf(int fd) {
  winsize size{};
  // A terminal that does not know its size (0x0) is taken at its terminfo word.
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return {};
  return {size.ws_col, size.ws_row};
}

std::string TerminalSizeText(int fd) {
  const TerminalSize size = TerminalSizeOf(fd);
  if (size.cols == 0) return "";
  return std::to_string(size.cols) + "x" + std::to_string(size.rows);
}

std::string TerminalTooSmall(int fd) {
  const TerminalSize size = TerminalSizeOf(fd);
  if (size.cols == 0) return "";
  if (size.cols >= kScreenCols && size.rows >= kScreenRows) return "";
  return "the terminal is " + TerminalSizeText(fd) + "; the game needs at least " + std::to_string(kScreenCols) + "x" +
         std::to_string(kScreenRows);
}

bool WaitUntilTerminalFits(int inputFd, int outputFd) {
  if (TerminalTooSmall(outputFd).empty()) return true;
  // The request is shown where the game's screen goes (never in the shell's own screen) and
  // the keys are read as in the game, so Esc and Ctrl+C work as everywhere.
  TerminalDisplay display(inputFd, outputFd, {}, {true, "make it larger to go on, or press Esc to go back"});
  const TextScreen nothing;
  KeyBuffer keys;
  for (;;) {
    if (display.Fits()) return true;
    display.Present(nothing);
    display.WaitForInput(kSizeCheckPeriod);
    display.Pump(keys);
    for (std::string key = keys.Inkey(); !key.empty(); key = keys.Inkey()) {
      if (key == kKeyEsc) return false;
    }
  }
}

}  // namespace dos
